#pragma once

#include <QMainWindow>

class QLabel;
class QTabWidget;
class QAction;

namespace tessaly {

struct AppContext;

// The frame of the program: menus, the page tabs and the status bar.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(AppContext& context, QWidget* parent = nullptr);

    // Brings the window forward (a second start asked for it).
    bool comeForward();

signals:
    // The program must end now (a failed re-login); the caller quits.
    void endProgramRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void changePassword();
    void logInAgain();
    void toggleSecondInstance(bool allowed);
    void openUserManagement();
    void exitProgram();
    // Every command whose window is not built yet lands here.
    void notYetAvailable();

private:
    void buildMenus();
    void buildPages();
    void buildStatusBar();
    bool confirmExit();
    void showGreeting();

    AppContext& m_context;
    QTabWidget* m_pages = nullptr;
    QLabel* m_greeting = nullptr;
    bool m_exitConfirmed = false;
};

} // namespace tessaly
