#pragma once

#include <QAbstractListModel>

namespace dotforge::ui {

class EditSession;
class FontDocument;

// The glyphs of the open table as a list, one row per glyph in the table's order: the character
// it shows as its text (so that typing a character in a view finds it), its code and name as its
// tip, and its pixels in the table's cell, one image pixel per glyph pixel, as its decoration.
// Follows the session: a table opened, closed or rearranged resets it, an edited glyph changes
// its row.
class GlyphTableModel : public QAbstractListModel {
    Q_OBJECT

  public:
    // The code point as "U+0041", for the label under each glyph.
    static constexpr int kCodeRole = Qt::UserRole + 1;
    // The code point as a number (uint), none for a glyph without a code.
    static constexpr int kCodePointRole = Qt::UserRole + 2;

    explicit GlyphTableModel(const EditSession& session, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

  private:
    const FontDocument* font_;
};

}  // namespace dotforge::ui
