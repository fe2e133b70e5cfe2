#pragma once

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <QTimer>

#include <functional>

namespace tessaly::test {

// Types like a person: ASCII text key by key, anything else (Chinese, emoji) as
// the input method commits it, one character (a whole surrogate pair) at a time.
inline void typeInto(QWidget* widget, const QString& text)
{
    QString latin;
    const auto flushLatin = [&] {
        QTest::keyClicks(widget, latin);
        latin.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x80) {
            latin += c;
            continue;
        }
        flushLatin();
        const bool pair =
            c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        QInputMethodEvent commit;
        commit.setCommitString(text.mid(i, pair ? 2 : 1));
        QApplication::sendEvent(widget, &commit);
        if (pair)
            ++i;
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

// A visible top-level window of type W, or nullptr.
template <typename W> W* visibleWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<W*>(widget); window && window->isVisible())
            return window;
    }
    return nullptr;
}

// Acts on the next modal window of type W once it shows; closes it if the
// action left it open, so that a failing test never hangs.
template <typename W> void whenModal(std::function<void(W*)> act, int tries = 200)
{
    QTimer::singleShot(10, [act, tries] {
        W* window = visibleWindow<W>();
        if (!window) {
            if (tries > 0)
                whenModal<W>(act, tries - 1);
            return;
        }
        act(window);
        if (window->isVisible())
            window->reject();
    });
}

} // namespace tessaly::test
