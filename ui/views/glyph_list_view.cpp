#include "ui/views/glyph_list_view.h"

#include "ui/views/glyph_table_model.h"

namespace dotforge::ui {

GlyphListView::GlyphListView(QWidget* parent) : QListView(parent) {}

bool GlyphListView::chooseCode(std::uint32_t code) {
    if (model() == nullptr || model()->rowCount() == 0) return false;
    const QModelIndexList found =
        model()->match(model()->index(0, 0), GlyphTableModel::kCodePointRole,
                       QVariant(static_cast<uint>(code)), 1, Qt::MatchExactly);
    if (found.isEmpty()) return false;
    setCurrentIndex(found.front());
    scrollTo(found.front());
    return true;
}

void GlyphListView::keyboardSearch(const QString& search) {
    // Each key's text on its own: one character, or a pair of UTF-16 halves.
    const QList<uint> characters = search.toUcs4();
    if (characters.size() == 1) chooseCode(characters.front());
}

}  // namespace dotforge::ui
