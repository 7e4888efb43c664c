#pragma once

#include <QDialog>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/guess/glyph_guess.h"

class QListWidget;

namespace dotforge::ui {

// The readings that guess found for a pasted table, best first, each as its first glyphs in
// small pictures beside its size, layout and bit order, for the user to pick one: Enter or a
// double click takes the chosen reading, Escape none.
class ReadingsPopup : public QDialog {
    Q_OBJECT

  public:
    ReadingsPopup(std::span<const std::uint8_t> bytes, const std::vector<GuessCandidate>& readings,
                  QWidget* parent = nullptr);

    // The reading taken, by its place in the list; none when the popup was left.
    std::optional<std::size_t> chosen() const;

  private:
    QListWidget* list_ = nullptr;
};

// A line for a reading: "5 x 7, columns, lsb first: 10 glyphs".
QString DescribeReading(const GuessCandidate& reading);

}  // namespace dotforge::ui
