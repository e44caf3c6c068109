#pragma once
// One step of the filter history: what every filter command does around its
// effect, once it has its dialog's answers.
//
//   HistoryStep step(doc);              frame disabled under the wait cursor
//   step.Begin(2 * image.height);       later steps cut off, progress shown
//   image.CopyRecordToBackground();
//   step.SetStatus(text);
//   ...the effect...
//   image.FreeBackground();
//   step.Record(text);                  snapshot, counters, list line, repaint
//                                       (the frame is enabled when `step` goes)
//
// RunHistoryStep does exactly this for the commands with one effect call;
// commands whose layers work otherwise write the sequence out themselves.
// However a step ends, the frame is enabled again and the wait cursor ends;
// a step left by an exception frees the scratch layers it marked and shows
// the picture of the current history position again (a snapshot that cannot
// be read back is said: the open message, or the memory message when memory
// was short).
#include <functional>
#include <string>

#include "document/CommandGuards.h"

class CLumarcDoc;
class CRkImage;

namespace commands {

// Layers a step fills only for its own use.
enum ScratchLayer : unsigned { kScratchBackground = 1u, kScratchOver = 2u };

// How the main view follows the step.
enum class AfterStep {
  kRepaintImage,  // the picture's rectangle repainted
  kRefit,         // the size changed: zoom and scroll sizes recomputed
};

class HistoryStep {
 public:
  explicit HistoryStep(CLumarcDoc& doc);
  ~HistoryStep();
  HistoryStep(const HistoryStep&) = delete;
  HistoryStep& operator=(const HistoryStep&) = delete;

  // Deletes the snapshots and list lines after the current position, shows
  // the progress bar at 0 with the range 0 to `progressHigh`.
  void Begin(int progressHigh);
  // Only the first half of Begin: the undone steps are cut off.
  void CutOff();
  // The step's text in the status bar while the effect runs.
  void SetStatus(const std::string& text);
  // Layers to free should the step end by an exception.
  void MarkScratch(unsigned layers) { scratch_ |= layers; }
  // Writes the picture as the next snapshot, advances the history to it,
  // adds and selects its list line and repaints the main view with the
  // result layer. A snapshot that cannot be written leaves the history as it
  // was, shows the picture of the current position again and says so; false
  // then. A termination request ends the write within a few rows: false,
  // no file, nothing said.
  bool Record(const std::string& text, AfterStep after = AfterStep::kRepaintImage);

 private:
  enum class Restore { kShown, kStopped, kUnreadable, kShortOfMemory };
  // The picture of the current position read back; a termination request
  // ends the read and leaves the picture as it is.
  Restore ShowCurrentPosition();
  static void SayWhyNotRestored(Restore restored);

  CLumarcDoc& doc_;
  FrameDisabler frame_;
  unsigned scratch_ = 0;
  bool recorded_ = false;
  int exceptions_;
};

// The step of a command with one effect: the record copied into the
// background, the effect (reading the background, writing the record), the
// background freed.
void RunHistoryStep(CLumarcDoc& doc, const std::string& text, int progressHigh,
                    const std::function<void(CRkImage&)>& effect, AfterStep after = AfterStep::kRepaintImage);

}  // namespace commands
