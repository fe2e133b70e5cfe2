#pragma once

#include "export/sheetexport.h"

#include <QString>

#include <functional>

class QAbstractItemView;
class QMenu;
class QWidget;

namespace tessaly {

struct AppContext;

// Asks where to save (the list's caption and today's date proposed), writes
// what the view shows with a progress dialog that can cancel a long export, and
// tells the outcome. Nothing is written to the database.
void exportView(AppContext& context, const QAbstractItemView* view, const QString& caption,
                exporting::SheetFormat format, QWidget* parent);

// "导出Excel…" and "导出CSV…" at the end of a menu, or of the actions of a
// widget whose right-click menu shows its actions (object names 导出Excel and
// 导出CSV); the view and its caption are asked at the moment of the click.
void addExportItems(QWidget* menu, AppContext& context,
                    std::function<const QAbstractItemView*()> view,
                    std::function<QString()> caption);

// The same two items for a window's grid, with the caption the file name proposes.
void addExportItems(QWidget* menu, AppContext& context, const QAbstractItemView* view,
                    const QString& caption);

} // namespace tessaly
