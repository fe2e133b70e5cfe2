#pragma once

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>

namespace tessaly::test {

// Types like a person: Latin-1 text key by key, anything else (Chinese) as the
// input method commits it.
inline void typeInto(QWidget* widget, const QString& text)
{
    QString latin;
    const auto flushLatin = [&] {
        QTest::keyClicks(widget, latin);
        latin.clear();
    };
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            latin += c;
            continue;
        }
        flushLatin();
        QInputMethodEvent commit;
        commit.setCommitString(QString(c));
        QApplication::sendEvent(widget, &commit);
    }
    flushLatin();
}

// A control by its object name; a missing one ends the test run loudly.
template <typename T> T* child(QObject* parent, const QString& name)
{
    T* found = parent->findChild<T*>(name);
    if (!found)
        qFatal("no control named %s", qPrintable(name));
    return found;
}

} // namespace tessaly::test
