#pragma once

#include <QDialog>

namespace tessaly {

struct AppSession;

// The about window: logo, product name, version, release date and the path of
// the open database.
class AboutWindow : public QDialog
{
    Q_OBJECT

public:
    explicit AboutWindow(const AppSession& session, QWidget* parent = nullptr);
};

} // namespace tessaly
