// TForm1: the tool's one dialog, as logic. It owns plain control models and talks to
// the screen only through a ui::Host, so every rule runs without a window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/textfile.hpp"
#include "exchange/jgdata.hpp"
#include "tool/dim_settings.hpp"
#include "tool/form1_controls.hpp"
#include "tool/run_outcome.hpp"
#include "tool/verdict.hpp"
#include "ui/controls.hpp"
#include "ui/host.hpp"

namespace vesk {

class TForm1 : public Form1Controls {
 public:
  // exe_path: the folder both files live in, with a trailing separator (the program's
  // folder, or the folder given to batch mode). The controls start with their design
  // captions, items and defaults (tool/layout.hpp).
  TForm1(ui::Host& host, std::u16string exe_path);
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // Event handlers. FormShow reads JWC_TEMP.TXT and dorn.dat from ExePath; it closes
  // the dialog again, after a message, when there is no exchange file to work on (the
  // tool was not started by Jw_cad). FormShowFrom does the same with both files'
  // contents already read (nullopt: that file could not be read).
  void FormShow();
  void FormShowFrom(const std::optional<std::string>& temp_bytes,
                    const std::optional<TextLines>& settings);
  // OK: the verdict on the controls and the drawing. A refused entry or figure is
  // shown (message, focus) and the dialog stays; when the verdict confirms, the caller
  // runs RunConfirmed with it and closes the dialog.
  Verdict Button1Click();
  void Button2Click();  // Cancel
  void FormClose();     // every way of closing: the drawing is let go

  // The one confirmed run after OK, the same for the window, batch mode and quick
  // mode: a zero dimension is reported, a drawable figure written to JWC_TEMP.TXT
  // (RunGaibuProc), then the window's place read and, when asked, dorn.dat saved.
  RunOutcome RunConfirmed(const Verdict& verdict, const RunOptions& options);

  // Settings file (settings_file.cpp). Its first kDatDialogLines lines restore the
  // dialog; SaveDatFile writes more after them and says whether the file was saved.
  static constexpr size_t kDatDialogLines = 22;
  void OpenDatFile();
  void RestoreSettings(const std::optional<TextLines>& file);
  bool SaveDatFile();

  // The construction's run (run_gaibu_proc.cpp): writes the figure, after the notice
  // when asked, and saves JWC_TEMP.TXT, showing its progress in LabelM; a zero
  // dimension and a failed save are reported.
  RunOutcome RunGaibuProc(const Verdict& verdict, bool notice);
  // The controls as the construction reads them, in words: edits through TextToFloat,
  // a prefix or suffix of blanks only as the empty text, list items as their meaning.
  DimSettings ReadDimSettings() const;

  // The chain mode's own settings, from CheckBoxOverall and EditOverall.
  ChainSettings ReadChainSettings() const;
  // The first of OK's entry checks that the controls fail, in OK's order, with its
  // message and the control OK gives the focus to; nothing when all pass. Shows nothing.
  std::optional<EntryFault> FirstEntryFault() const;
  // The verdict on the controls as they are now and the drawing. Shows nothing.
  Verdict Judge() const;

  // The dialog draws a chain of heights (vesk-chain.bat): the measured points are
  // points 2 and up, and the overall dimension's controls show. Set before FormShow.
  bool ChainMode = false;

  std::u16string ExePath;
  std::u16string DatFile;
  bool OKflag = false;
  // The last RunConfirmed could not save dorn.dat (batch mode tells it).
  bool DatSaveFailed = false;
  int32_t Fmx = 50;
  int32_t Fmy = 50;
  std::unique_ptr<TJGdata> JG;

  ui::Host& host() { return host_; }

 private:
  // The work of FormShow, Button1Click and FormClose, which run it under a guard
  // (form1_guards.cpp).
  void ShowSteps(const std::optional<std::string>* temp_bytes,
                 const std::optional<TextLines>* settings);
  Verdict OkSteps();
  void ConfirmedSteps(const Verdict& verdict, const RunOptions& options, RunOutcome& outcome);
  void CloseSteps();
  // What a handler does when it ran out of memory half-way.
  void StopForLackOfMemory(bool close);

  bool ReadWhole(const std::string& temp_bytes);
  void SetDesignDefaults();
  void BuildTextTypeItems();
  void ShowEntryFault(const std::u16string& message, ui::ControlId focus);
  void ReportSaveFailure(SaveFailure failure);
  void SetStatus(const std::u16string& caption);

  ui::Host& host_;
};

}  // namespace vesk
