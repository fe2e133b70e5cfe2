#pragma once

#include <QWidget>

class QTextBrowser;

namespace tessaly {

// The user manual, shipped with the program, in a browser window of its own.
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent = nullptr);
    // Scrolls to a section: "start", "website", "support"…
    void showSection(const QString& anchor);

private:
    QTextBrowser* m_browser;
};

// Opens (or brings forward) the help window at a section.
HelpWindow* openHelp(QWidget* parent, const QString& anchor = {});

} // namespace tessaly
