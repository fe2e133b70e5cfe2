#pragma once

#include <QHash>
#include <QObject>
#include <QString>

namespace tessaly {

// The status bar texts a page owns. The main window shows the current page's
// texts, so figures of one page never linger beside another page.
// Panes are numbered as in the status bar (2–15); kElapsedPane is the time a
// grid took to load.
class PageStatus : public QObject
{
    Q_OBJECT

public:
    static constexpr int kElapsedPane = 16;

    using QObject::QObject;

    QString text(int pane) const { return m_texts.value(pane); }
    void setText(int pane, const QString& text);
    void clear();

signals:
    void changed(int pane);

private:
    QHash<int, QString> m_texts;
};

} // namespace tessaly
