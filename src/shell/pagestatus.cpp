/*
 * Keeps each page's status texts and signals which pane changed, so listeners can update that pane
 * alone.
 */
#include "shell/pagestatus.h"

namespace tessaly {

void PageStatus::setText(int pane, const QString& text)
{
    // A missing pane reads as empty text, so setting an unset pane to empty emits nothing.
    if (m_texts.value(pane) == text)
        return;
    m_texts.insert(pane, text);
    emit changed(pane);
}

void PageStatus::clear()
{
    // The panes are taken before clearing, so listeners that read text() during changed already
    // see empty text.
    const QList<int> panes = m_texts.keys();
    m_texts.clear();
    for (int pane : panes)
        emit changed(pane);
}

} // namespace tessaly
