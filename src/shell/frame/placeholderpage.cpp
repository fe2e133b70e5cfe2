/*
 * Answers MainPage queries from stored traits; search and refresh run the set callback and return
 * true, or return false when none is set.
 */
#include "shell/frame/placeholderpage.h"

namespace tessaly {

PlaceholderPage::PlaceholderPage(PlaceholderTraits traits, QWidget* parent)
    : MainPage(parent), m_traits(std::move(traits))
{}

QStringList PlaceholderPage::dateFields() const
{
    return m_traits.dateFields.isEmpty() ? MainPage::dateFields() : m_traits.dateFields;
}

bool PlaceholderPage::search()
{
    if (!m_search)
        return false;
    m_search();
    return true;
}

bool PlaceholderPage::refresh()
{
    if (!m_refresh)
        return false;
    m_refresh();
    return true;
}

} // namespace tessaly
