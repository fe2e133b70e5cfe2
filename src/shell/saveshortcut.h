#pragma once

#include <functional>

class QAbstractButton;
class QAction;
class QShortcut;
class QWidget;

namespace tessaly {

// Ctrl+S in an entry window: it does exactly what a click on the window's own
// save button does, and nothing while that button is hidden or disabled. The
// shortcut is live while the focus is anywhere inside `scope` (a window, or a
// page of the main window).
QShortcut* addSaveShortcut(QWidget* scope, QAbstractButton* save);
QShortcut* addSaveShortcut(QWidget* scope, QAction* save);
// For a window whose save command is not one fixed button.
QShortcut* addSaveShortcut(QWidget* scope, std::function<void()> save);

} // namespace tessaly
