#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;

namespace tessaly {

// One running program per user and title. The first start listens on a local
// socket in the user's private runtime folder; a later start asks it to come
// forward and then ends. Either side believes only a peer of the same user.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Claim {
        First,            // nobody else runs: this program goes on
        OtherCameForward, // the running program showed itself
        OtherStuck,       // it answered but could not come forward
    };

    explicit SingleInstance(const QString& title, QObject* parent = nullptr);
    // The socket in the given folder, taken as it is (tests).
    SingleInstance(const QString& title, const QString& folder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Called in the first program when a later start knocks; returns whether a
    // window could be brought forward.
    void setShowHandler(std::function<bool()> handler) { m_showHandler = std::move(handler); }

    Claim claim();
    // The socket's full path; empty when no private folder could be had (then
    // every start runs on its own).
    const QString& serverName() const { return m_name; }

private:
    void answer();

    QString m_name;
    QLocalServer* m_server = nullptr;
    std::function<bool()> m_showHandler;
};

} // namespace tessaly
