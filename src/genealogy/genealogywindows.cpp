#include "genealogy/genealogywindows.h"

#include "genealogy/familywindow.h"
#include "genealogy/queryhistory.h"
#include "shell/appcontext.h"
#include "shell/frame/commands.h"
#include "shell/frame/mainwindow.h"

#include <memory>

namespace tessaly::genealogy {

void installGenealogyWindows(AppContext& context, MainWindow& window, MemberCallOpener openCall)
{
    // The query texts live as long as the program, across openings.
    auto history = std::make_shared<QueryHistory>();
    const auto open = [&context, &window, history, openCall](FamilyWindowMode mode) {
        return [&context, &window, history, openCall, mode] {
            FamilyWindow family(context, mode, *history, &window);
            if (openCall)
                family.setCallOpener(openCall);
            family.exec();
        };
    };
    window.setCommandHandler(Command::MemberEntry, open(FamilyWindowMode::Entry));
    window.setCommandHandler(Command::MarriageRegistration,
                             open(FamilyWindowMode::MarriageRegistration));
    window.setCommandHandler(Command::MarryingOutRegistration,
                             open(FamilyWindowMode::MarryingOutRegistration));
    window.setCommandHandler(Command::DeathRegistration, open(FamilyWindowMode::DeathRegistration));
    window.setCommandHandler(Command::FamilyBrowse, open(FamilyWindowMode::Browse));
}

} // namespace tessaly::genealogy
