#pragma once

#include <QIcon>

namespace tessaly::genealogy {

// The person images of the lists and trees: 0 a man, 1 a woman, 2 the mark of
// a tree's root and generation items, from 3 on the generation numerals 1, 2, …
// (ordinal + 2).
QIcon personIcon(int index);

} // namespace tessaly::genealogy
