#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tessaly {

struct AppContext;
class MainWindow;

namespace genealogy {

// The family, member and event windows and the commands that open them. The
// family window's 通话 button opens a call of its member through `openCall`
// (household code and member number joined); none leaves it disabled.
using MemberCallOpener = std::function<void(const QString& memberKey, QWidget* parent)>;
void installGenealogyWindows(AppContext& context, MainWindow& window,
                             MemberCallOpener openCall = {});

} // namespace genealogy
} // namespace tessaly
