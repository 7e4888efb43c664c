#pragma once

#include <QListView>
#include <cstdint>

namespace dotforge::ui {

// The list of a table's glyphs (GlyphTableModel). A character typed over it chooses the glyph of
// exactly that code: the list's own search would take the first glyph whose text starts with it
// in any case, 'A' for 'a' and 'É' for 'é'.
class GlyphListView : public QListView {
    Q_OBJECT

  public:
    explicit GlyphListView(QWidget* parent = nullptr);

    // Makes the glyph of code the current one, alone selected; false when no glyph has it.
    bool chooseCode(std::uint32_t code);

    void keyboardSearch(const QString& search) override;
};

}  // namespace dotforge::ui
