// A second process for the single-instance tests.
//
//   singleinstance_probe <application id> own
//       claims the guard: prints "owner" or "secondary"; as the owner it prints "message <hex>"
//       for every message received (UTF-8 in hex) and ends on the message "quit".
//   singleinstance_probe <application id> send <hex>
//       prints "running 1" or "running 0"; when another instance runs it sends the message (UTF-8
//       in hex) and prints "sent 1" or "sent 0".
//   singleinstance_probe <application id> retry
//       prints "first 1" or "first 0", waits for a line on standard input, asks again, prints
//       "second 1" or "second 0" and goes on as in "own".
#include "core/QtSingleApplication.h"

#include <QByteArray>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

namespace {

void say(const QByteArray &line)
{
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

int runAsOwner(QtSingleApplication &app)
{
    QObject::connect(&app, &QtSingleApplication::messageReceived, &app, [&app](const QString &message) {
        say("message " + message.toUtf8().toHex());
        if (message == QLatin1String("quit"))
            app.quit();
    });
    return app.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3)
        return 2;
    const QString id = QString::fromUtf8(argv[1]);
    const QByteArray mode = argv[2];
    QtSingleApplication app(id, argc, argv);

    if (mode == "own") {
        if (app.isAnotherInstanceRunning()) {
            say("secondary");
            return 0;
        }
        say("owner");
        return runAsOwner(app);
    }
    if (mode == "send" && argc >= 4) {
        const bool running = app.isAnotherInstanceRunning();
        say(running ? "running 1" : "running 0");
        if (!running)
            return 0;
        const QString message = QString::fromUtf8(QByteArray::fromHex(argv[3]));
        say(app.sendMessage(message, 5000) ? "sent 1" : "sent 0");
        return 0;
    }
    if (mode == "retry") {
        say(app.isAnotherInstanceRunning() ? "first 1" : "first 0");
        std::string line;
        std::getline(std::cin, line);
        const bool running = app.isAnotherInstanceRunning();
        say(running ? "second 1" : "second 0");
        return running ? 0 : runAsOwner(app);
    }
    return 2;
}
