/*
 * Collects the readable texts of a window and all its descendant widgets into one list without
 * blanks or repeats. widgetTexts calls addOwnTexts on the window and then on each child that
 * findChildren returns. addOwnTexts picks the text properties that fit the widget's type and ends
 * with addActions, which walks the widget's actions and, recursively, their submenus. Rich label
 * texts are reduced to plain text by plain. Every string is whitespace-simplified before empty and
 * repeated ones are dropped, and the order of first appearance is kept.
 */
#include "app/desktop/widgettexts.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTabBar>
#include <QTextDocumentFragment>

namespace tessaly {

namespace {

// Only text that Qt guesses to be rich is parsed as HTML, so "<b>Name</b>" becomes "Name". Plain
// text passes unchanged, so its characters are never reinterpreted as markup.
QString plain(const QString& text)
{
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

// Each action adds its text and tool tip. An action with a menu recurses into that menu's actions,
// so nested submenus are covered to any depth.
void addActions(const QWidget& widget, QStringList& texts)
{
    for (const QAction* action : widget.actions()) {
        texts << action->text() << action->toolTip();
        if (const QMenu* menu = action->menu())
            addActions(*menu, texts);
    }
}

void addOwnTexts(const QWidget& w, QStringList& texts)
{
    // The tool tip is added even when empty; widgetTexts drops empty strings later.
    texts << w.toolTip();
    if (w.isWindow())
        texts << w.windowTitle();
    // The chain stops at the first type that matches, so a widget gives at most one of these kinds
    // of text.
    if (const auto* label = qobject_cast<const QLabel*>(&w))
        texts << plain(label->text());
    else if (const auto* button = qobject_cast<const QAbstractButton*>(&w))
        texts << button->text();
    else if (const auto* group = qobject_cast<const QGroupBox*>(&w))
        texts << group->title();
    else if (const auto* edit = qobject_cast<const QLineEdit*>(&w))
        texts << edit->placeholderText();
    else if (const auto* tabs = qobject_cast<const QTabBar*>(&w)) {
        for (int i = 0; i < tabs->count(); ++i)
            texts << tabs->tabText(i) << tabs->tabToolTip(i);
    } else if (const auto* combo = qobject_cast<const QComboBox*>(&w)) {
        // An editable box holds what users typed; its list is the program's.
        for (int i = 0; i < combo->count() && i < 200; ++i)
            texts << combo->itemText(i);
    } else if (const auto* header = qobject_cast<const QHeaderView*>(&w)) {
        // Only a horizontal header with a model gives captions; a vertical header's row captions
        // are skipped.
        if (header->model() && header->orientation() == Qt::Horizontal)
            for (int i = 0; i < header->count(); ++i)
                texts << header->model()->headerData(i, Qt::Horizontal).toString();
    }
    // Checked apart from the chain above, since spin boxes match none of its types. Prefix, suffix
    // and special-value text are fixed by the program, not the value typed.
    if (const auto* spin = qobject_cast<const QSpinBox*>(&w))
        texts << spin->prefix() << spin->suffix() << spin->specialValueText();
    else if (const auto* number = qobject_cast<const QDoubleSpinBox*>(&w))
        texts << number->prefix() << number->suffix() << number->specialValueText();
    addActions(w, texts);
}

} // namespace

QStringList widgetTexts(const QWidget& window)
{
    QStringList texts;
    addOwnTexts(window, texts);
    // findChildren searches recursively, so widgets nested inside group boxes or pages are
    // included too.
    for (const QWidget* child : window.findChildren<QWidget*>())
        addOwnTexts(*child, texts);
    QStringList kept;
    for (const QString& text : texts) {
        // simplified trims and collapses inner whitespace, so "  OK \n" and "OK" count as the same
        // line.
        const QString line = text.simplified();
        // Only the first occurrence is kept, so the order follows where each text was first met.
        if (!line.isEmpty() && !kept.contains(line))
            kept << line;
    }
    return kept;
}

} // namespace tessaly
