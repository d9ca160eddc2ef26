// Stands in for an image editor that the user opens a photo with. It is started with the file's
// path as its only argument and takes its orders from the folder named in the environment
// variable VELMORA_EDITOR_STANDIN_DIR:
// - on start it appends the path it was given, one a line, to "started.txt" there;
// - it then waits for "<file name>.cmd" (the name of the file it edits), carries out its lines
//   and removes it, then appends "<file name>" to "done.txt":
//     write <source>    the source's bytes written over the file in place
//     replace <source>  the source's bytes written beside the file, then renamed over it
//     touch             the file's own bytes written again (same content, new time)
//     sleep <ms>
//     quit
// It ends after "quit", when "quit" exists in the folder, or after two minutes.
// Plain C++ without the toolkit, as a real editor knows nothing of it.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool readAll(const std::string &path, std::string &bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    bytes = buffer.str();
    return true;
}

bool writeAll(const std::string &path, const std::string &bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return false;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        done += size_t(n);
    }
    return ::close(fd) == 0;
}

void appendLine(const std::string &path, const std::string &line)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0)
        return;
    const std::string text = line + "\n";
    (void)!::write(fd, text.data(), text.size());
    ::close(fd);
}

bool exists(const std::string &path)
{
    struct stat st
    {
    };
    return ::stat(path.c_str(), &st) == 0;
}

// False for "quit".
bool run(const std::string &target, const std::string &commands)
{
    std::istringstream lines(commands);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string verb;
        std::string argument;
        words >> verb;
        std::getline(words >> std::ws, argument);
        std::string bytes;
        if (verb == "write" && readAll(argument, bytes)) {
            writeAll(target, bytes);
        } else if (verb == "replace" && readAll(argument, bytes)) {
            const std::string partial = target + ".part";
            if (writeAll(partial, bytes))
                std::rename(partial.c_str(), target.c_str());
        } else if (verb == "touch" && readAll(target, bytes)) {
            writeAll(target, bytes);
        } else if (verb == "sleep") {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argument.c_str())));
        } else if (verb == "quit") {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    const char *folder = std::getenv("VELMORA_EDITOR_STANDIN_DIR");
    if (argc != 2 || !folder || !*folder)
        return 2;
    const std::string control(folder);
    const std::string target(argv[1]);
    const std::string name = target.substr(target.find_last_of('/') + 1);
    appendLine(control + "/started.txt", target);

    const std::string orders = control + "/" + name + ".cmd";
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (std::chrono::steady_clock::now() < end && !exists(control + "/quit")) {
        std::string commands;
        if (readAll(orders, commands)) {
            ::unlink(orders.c_str());
            const bool goOn = run(target, commands);
            appendLine(control + "/done.txt", name);
            if (!goOn)
                break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return 0;
}
