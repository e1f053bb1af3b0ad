// TForm1: the tool's one dialog, as logic. It owns plain control models and talks to
// the screen only through a ui::Host, so every rule runs without a window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "exchange/jgdata.hpp"
#include "tool/construction.hpp"
#include "ui/controls.hpp"
#include "ui/host.hpp"

namespace vesk {

class TForm1 {
 public:
  // exe_path: the folder both files live in, with a trailing separator (the program's
  // folder, or the folder given to batch mode). The controls start with their design
  // captions, items and defaults (tool/layout.hpp).
  TForm1(ui::Host& host, std::u16string exe_path);
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // Event handlers. FormShow closes the dialog again, after a message, when there is
  // no exchange file to work on (the tool was not started by Jw_cad).
  void FormShow();
  void Button1Click();  // OK
  void Button2Click();  // Cancel
  void FormClose();     // every way of closing

  // Settings file (settings_file.cpp). Its first kDatDialogLines lines restore the
  // dialog; SaveDatFile writes more after them.
  static constexpr size_t kDatDialogLines = 22;
  void OpenDatFile();
  void SaveDatFile();

  // The construction (run_gaibu_proc.cpp): reports a zero dimension, or draws and
  // saves JWC_TEMP.TXT, showing its progress in LabelM; a failed save is reported.
  void RunGaibuProc();
  // The controls as the construction reads them: edits through TextToFloat, a prefix
  // or suffix of blanks only as the empty text.
  DimSettings ReadDimSettings() const;

  // The first of OK's entry checks that the controls fail, in OK's order, with its
  // message and the control OK gives the focus to; nothing when all pass. Shows nothing.
  struct EntryFault {
    std::u16string_view message;
    ui::ControlId focus;
  };
  std::optional<EntryFault> FirstEntryFault() const;

  // How the run ended, for batch mode's exit status.
  enum class RunResult {
    kNotRun,          // not (yet) confirmed with OK
    kNoExchangeFile,  // FormShow found no readable JWC_TEMP.TXT and closed the dialog
    kDrawn,           // the dimension is in JWC_TEMP.TXT
    kZeroDimension,   // nothing to measure: reported, nothing written
    kSaveFailed,      // the dimension could not be written: reported, the old file kept
  };
  RunResult LastRun() const { return last_run_; }

  // Controls, with the form's names.
  ui::TComboBox ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5;
  ui::TEdit Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9;
  ui::TCheckBox CheckBox1, CheckBox2, CheckBox3, CheckBox4;
  // Shows or hides the preview pane; checked by design.
  ui::TCheckBox CheckBoxPreview;
  ui::TRadioGroup RadioGroup1, RadioGroup2;
  ui::TLabel LabelM;
  ui::TMemo Memo1;

  // Quick mode: a confirmed close leaves dorn.dat as it is, and the answer opens
  // with a notice naming the value drawn (tool/quick_run.hpp).
  bool QuickRun = false;

  std::u16string ExePath;
  std::u16string DatFile;
  bool OKflag = false;
  int32_t Fmx = 50;
  int32_t Fmy = 50;
  std::unique_ptr<TJGdata> JG;

  ui::Host& host() { return host_; }

 private:
  // The work of FormShow, Button1Click and FormClose, which run it under a guard
  // (form1_guards.cpp).
  void ShowSteps();
  void OkSteps();
  void CloseSteps();
  // What a handler does when it ran out of memory half-way.
  void StopForLackOfMemory(bool close);

  void SetDesignDefaults();
  void BuildTextTypeItems();
  void ShowEntryFault(const std::u16string& message, ui::ControlId focus);
  bool FigureIsDrawable() const;
  void ReportSaveFailure(SaveFailure failure);
  void SetStatus(const std::u16string& caption);

  ui::Host& host_;
  RunResult last_run_ = RunResult::kNotRun;
};

}  // namespace vesk
