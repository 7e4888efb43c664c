#include "ui/controllers/background_guess.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <future>

#include "ui/controllers/busy_cursor.h"
#include "ui/text/translated.h"

namespace dotforge::ui {

std::optional<std::vector<GuessCandidate>> GuessWhileWaiting(QWidget* parent,
                                                             std::span<const std::uint8_t> bytes,
                                                             GuessOptions options,
                                                             std::chrono::milliseconds quiet) {
    std::atomic<bool> cancel = false;
    options.cancel = &cancel;
    const BusyCursor busy;
    // The thread reads bytes until get() below, which every path reaches before they go.
    std::future<std::vector<GuessCandidate>> ranking =
        std::async(std::launch::async, [bytes, options] { return GuessLayouts(bytes, options); });
    // Most tables are ranked at once; only a long one shows the dialog, so that a quick paste
    // does not flash it.
    if (ranking.wait_for(quiet) != std::future_status::ready) {
        QProgressDialog progress(Translated("Reading the pasted bytes…"), Translated("Cancel"), 0,
                                 0, parent);
        progress.setObjectName(QStringLiteral("guessProgress"));
        progress.setWindowTitle(Translated("Readings of the pasted bytes"));
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(0);
        QEventLoop loop;
        QObject::connect(&progress, &QProgressDialog::canceled, &loop, [&] {
            cancel = true;
            loop.quit();
        });
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (ranking.wait_for(std::chrono::seconds(0)) == std::future_status::ready) loop.quit();
        });
        poll.start(15);
        progress.show();
        loop.exec();
    }
    // A cancelled ranking stops at its next check; its readings, if it finished first, are not
    // wanted either.
    std::vector<GuessCandidate> readings = ranking.get();
    if (cancel) return std::nullopt;
    return readings;
}

}  // namespace dotforge::ui
