/*
 * Presents the glyphs of the session's font as a flat, read-only list. Nothing is copied: data
 * reads the table through font_ at each request, and the session's signals are passed on as model
 * resets or row changes so that views ask again. The session's font must outlive the model.
 */
#include "ui/views/glyph_table_model.h"

#include <QImage>
#include <QString>

#include "core/font/glyph_table.h"
#include "core/glyph/glyph_plane.h"
#include "core/values/code_point.h"
#include "ui/document/edit_session.h"
#include "ui/document/font_document.h"
#include "ui/views/plane_picture.h"

namespace dotforge::ui {
namespace {

QString CodeLabel(const TableGlyph& glyph) {
    // A glyph without a code gets a dash, so its label is not blank.
    return glyph.code ? QString::fromStdString(CodePointText(*glyph.code)) : QStringLiteral("—");
}

// The character a glyph shows, when it is one that prints.
QString CharacterOf(const TableGlyph& glyph) {
    // Excludes the control characters below 0x20 and from 0x7F to 0x9F, the surrogates 0xD800 to
    // 0xDFFF, which are no characters on their own, and values past Unicode's end.
    if (!glyph.code || *glyph.code < 0x20 || (*glyph.code >= 0x7F && *glyph.code < 0xA0) ||
        *glyph.code > 0x10FFFF || (*glyph.code >= 0xD800 && *glyph.code < 0xE000))
        return {};
    const char32_t code = *glyph.code;
    return QString::fromUcs4(&code, 1);
}

}  // namespace

GlyphTableModel::GlyphTableModel(const EditSession& session, QObject* parent)
    : QAbstractListModel(parent), font_(&session.font()) {
    connect(&session, &EditSession::tableRestarted, this, [this] {
        // A reset makes views drop their indexes and current item, as rows may no longer stand for
        // the same glyphs.
        beginResetModel();
        endResetModel();
    });
    connect(&session, &EditSession::glyphsChanged, this, [this](int first, int count) {
        // Both ends are inclusive: first 65 and count 3 report rows 65 to 67. With no roles named,
        // views take text, tip and picture all as changed.
        Q_EMIT dataChanged(index(first), index(first + count - 1));
    });
}

int GlyphTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a row of the list, and rows have no children; a closed font has no rows
    // either.
    return parent.isValid() || !font_->isOpen() ? 0 : font_->glyphCount();
}

QVariant GlyphTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const TableGlyph& glyph = font_->table().glyphs[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
            return CharacterOf(glyph);
        case kCodeRole:
            return CodeLabel(glyph);
        case kCodePointRole:
            return glyph.code ? QVariant(static_cast<uint>(*glyph.code)) : QVariant();
        case Qt::ToolTipRole: {
            // Code 0x41 with the name "cap" gives "U+0041  A  cap"; the parts that are missing are
            // left out.
            QString tip = CodeLabel(glyph);
            if (const QString character = CharacterOf(glyph); !character.isEmpty())
                tip += QStringLiteral("  ") + character;
            if (!glyph.name.empty())
                tip += QStringLiteral("  ") + QString::fromStdString(glyph.name);
            return tip;
        }
        case Qt::DecorationRole:
            // Made anew at each request, since the model keeps no pictures.
            return PictureOfPlane(font_->glyphPlane(index.row()));
        default:
            return {};
    }
}

}  // namespace dotforge::ui
