// The client of the analytics measurement protocol (version 1).
//
// Screen views, events and exceptions become hits that are queued in memory, stamped with the
// time of the call (core/Clock), and posted one at a time to the installation's measurement
// endpoint as form-encoded POST requests: a 1000 ms timer starts a delivery while nothing is in
// flight, queued hits follow back to back, and a failed post is tried again one interval later.
// A hit older than four hours when its turn comes is dropped. The installation is identified by a
// client id and, when set, the user by a user id, both kept in the settings store. Nothing is
// persisted: hits still queued when the client goes are lost.
//
// The client lives on the GUI thread. It can also be created as a QML object, in which case it
// posts through the QML engine's network access manager.
#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class QDataStream;
class QNetworkAccessManager;

class GAnalytics : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(LogLevel logLevel READ logLevel WRITE setLogLevel NOTIFY logLevelChanged)
    Q_PROPERTY(QString viewportSize READ viewportSize WRITE setViewportSize NOTIFY viewportSizeChanged)
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY languageChanged)
    Q_PROPERTY(QString trackingID READ trackingID WRITE setTrackingID NOTIFY trackingIDChanged)
    Q_PROPERTY(int sendInterval READ sendInterval WRITE setSendInterval NOTIFY sendIntervalChanged)
    Q_PROPERTY(bool isSending READ isSending NOTIFY isSendingChanged)

public:
    enum LogLevel
    {
        Debug = 0,
        Info = 1,
        Error = 2,
        None = 3,
    };
    Q_ENUM(LogLevel)

    explicit GAnalytics(QObject *parent = nullptr);
    explicit GAnalytics(const QString &trackingID, QObject *parent = nullptr);
    ~GAnalytics() override;

    LogLevel logLevel() const;
    void setLogLevel(LogLevel logLevel);
    // Only stored and read back: the hits measure the main window themselves.
    QString viewportSize() const;
    void setViewportSize(const QString &viewportSize);
    QString language() const;
    void setLanguage(const QString &language);
    QString trackingID() const;
    void setTrackingID(const QString &trackingID);
    int sendInterval() const;
    // Changes the interval of the running timer.
    void setSendInterval(int milliseconds);
    bool isSending() const;

    QString clientID() const;
    QString userID() const;
    // Sets the user id of the later hits and stores it in the settings ("GAnalytics-uid").
    void setUserID(const QString &userID);

    // The manager for the asynchronous posts; one the client created itself goes when another is
    // given. Null until the first post or a call of the setter.
    void setNetworkAccessManager(QNetworkAccessManager *manager);
    QNetworkAccessManager *networkAccessManager() const;

    // Starts a delivery at once while none is running.
    void startSending();
    // Starts a delivery at once, also while one is running.
    void startSendingNow();

    void classBegin() override;
    void componentComplete() override;

public slots:
    void sendScreenView(const QString &screenName, const QVariantMap &customValues = QVariantMap());
    // The same as sendScreenView.
    void sendAppView(const QString &screenName, const QVariantMap &customValues = QVariantMap());
    // An invalid value sends no value; an empty label no label.
    void sendEvent(const QString &category, const QString &action, const QString &label = QString(),
                   const QVariant &value = QVariant(), const QVariantMap &customValues = QVariantMap());
    void sendException(const QString &exceptionDescription, bool exceptionFatal = true,
                       const QVariantMap &customValues = QVariantMap());
    // Queues the session's start or end event; the end is posted at once, with `doSync`
    // blocking until the collector has answered (shut-down only: the client stays in its
    // sending state afterwards).
    void startSession();
    void endSession(bool doSync = false);

signals:
    void logLevelChanged();
    void viewportSizeChanged();
    void languageChanged();
    void trackingIDChanged();
    void sendIntervalChanged();
    void isSendingChanged(bool isSending);

private:
    class Private;
    Private *d;

    friend QDataStream &operator<<(QDataStream &outStream, const GAnalytics &analytics);
    friend QDataStream &operator>>(QDataStream &inStream, GAnalytics &analytics);
};

// The queue as a string list: per message its form text (decoded) and its time
// ("yyyy,MM,dd-hh:mm::ss:zzz"). Reading appends the pairs to the queue, up to the first pair
// with an empty member.
QDataStream &operator<<(QDataStream &outStream, const GAnalytics &analytics);
QDataStream &operator>>(QDataStream &inStream, GAnalytics &analytics);
