// Out of memory at every allocation of a read, a save and a batch run: for n = 1, 2,
// ... the n-th allocation fails, until n passes the number a run without a fault makes.
// No exception may leave a public operation, the files in the folder are each the old
// one or the complete new one, and no temporary file remains.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "allocation_faults.hpp"
#include "common/large_block.hpp"
#include "common/textfile.hpp"
#include "common/utf.hpp"
#include "exchange/jgdata.hpp"
#include "exchange/json_dump.hpp"
#include "tests/tool/scratch_folder.hpp"
#include "tool/form1.hpp"
#include "tool/quick_run.hpp"
#include "ui/headless/headless_host.hpp"

namespace vesk {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;

const fs::path kReaderFixture = fs::path(VESK_FIXTURES_DIR) / "reader" / "every-kind.txt";
const fs::path kBatchFixture =
    fs::path(VESK_FIXTURES_DIR) / ".." / "e2e" / "fixtures" / "inside-cp932";

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Runs each public operation of a run and notes the first that lets an exception out.
// Nothing here allocates, so that the counts are the operations' own.
class Guard {
 public:
  template <typename Call>
  void operator()(const char* operation, Call&& call) {
    try {
      call();
    } catch (...) {
      if (escaped_ == nullptr) {
        escaped_ = operation;
      }
    }
  }
  std::string escaped() const { return escaped_ == nullptr ? "" : escaped_; }

 private:
  const char* escaped_ = nullptr;
};

// What one run with a failing allocation reports: which operation let an exception
// out ("" for none) and whether the fault was reached.
struct FaultRun {
  std::string escaped;
  bool failed = false;
};

// Runs op(guard) with the n-th allocation failing.
template <typename Op>
FaultRun RunWithFault(int64_t n, Op&& op) {
  Guard guard;
  testing::ArmAllocationFault(n);
  op(guard);
  const bool failed = testing::DisarmAllocationFault().failed;
  return {guard.escaped(), failed};
}

// The number of allocations op makes without a fault. The first call of a run may
// set up things the library keeps for later (a locale, a static table); the caller
// runs op once before, so that each counted run makes the same allocations.
template <typename Op>
int64_t AllocationsOf(Op&& op) {
  Guard guard;
  testing::ArmAllocationFault(0);
  op(guard);
  const int64_t made = testing::DisarmAllocationFault().made;
  EXPECT_EQ(guard.escaped(), "");
  return made;
}

// ---- a read ----

// A read that runs out of memory reports it and leaves the object as a fresh one: a
// part of the drawing must not pass for the whole.
TEST(AllocationFaults, FailedReadLeavesAFreshObject) {
  const std::u16string file = PathText(kReaderFixture);
  const std::string fresh = DumpJson(TJGdata());
  bool read = false;
  std::unique_ptr<TJGdata> g;
  const auto op = [&](Guard& guard) {
    try {
      g = std::make_unique<TJGdata>();
    } catch (const std::bad_alloc&) {
      return;  // a constructor reports out of memory by throwing
    }
    guard("OpenTempFile", [&] { read = g->OpenTempFile(file); });
  };
  Guard warm_up;
  op(warm_up);
  const int64_t total = AllocationsOf(op);
  ASSERT_TRUE(read);
  ASSERT_NE(DumpJson(*g), fresh);
  ASSERT_GT(total, 10);
  for (int64_t n = 1; n <= total; ++n) {
    g.reset();
    read = true;
    const FaultRun run = RunWithFault(n, op);
    ASSERT_TRUE(run.failed) << n;
    ASSERT_EQ(run.escaped, "") << n;
    if (g) {
      ASSERT_FALSE(read) << n;
      ASSERT_EQ(DumpJson(*g), fresh) << n;
    }
  }
}

// ---- a save ----

// The exchange file in code page 932 and in UTF-8, and bytes saved as they are.
TEST(AllocationFaults, SaveKeepsTheOldFile) {
  struct Case {
    const char* name;
    bool moji_code;  // for the exchange file: UTF-8
    bool as_bytes;   // SaveFileBytes instead
    std::string new_bytes;
  };
  const Case cases[] = {
      {"exchange file, code page 932", false, false,
       "lc5\r\n0 0 1000 0\r\ncs 0 0 10 0 \"\x90\xA1\x96\x40\r\n"},
      {"exchange file, UTF-8", true, false,
       "\xEF\xBB\xBFlc5\r\n0 0 1000 0\r\ncs 0 0 10 0 \"\xE5\xAF\xB8\xE6\xB3\x95\r\n"},
      {"bytes as they are", false, true, "<svg>\xE5\xAF\xB8</svg>\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder dir;
    const std::string old_bytes = "hq\r\nhk 0\r\n";
    TJGdata g;
    g.MojiCode = c.moji_code;
    g.S_Init();
    g.S_Col(5, 0);
    g.S_Line(0, 0, 1000, 0);
    g.S_Text(2, 0, 0, 10, 0, u"寸法");
    const std::u16string file = dir.ExePath() + u"JWC_TEMP.TXT";
    bool saved = false;
    const auto op = [&](Guard& guard) {
      if (c.as_bytes) {
        guard("SaveFileBytes", [&] { saved = SaveFileBytes(file, c.new_bytes); });
      } else {
        guard("SaveTempFile", [&] { saved = g.SaveTempFile(file); });
      }
    };
    Guard warm_up;
    op(warm_up);
    dir.Write("JWC_TEMP.TXT", old_bytes);
    const int64_t total = AllocationsOf(op);
    ASSERT_GT(total, 0);
    for (int64_t n = 1; n <= total + 1; ++n) {
      SCOPED_TRACE(n);
      dir.Write("JWC_TEMP.TXT", old_bytes);
      const FaultRun run = RunWithFault(n, op);
      EXPECT_EQ(run.failed, n <= total);
      EXPECT_EQ(run.escaped, "");
      EXPECT_EQ(saved, !run.failed);
      EXPECT_EQ(dir.Read("JWC_TEMP.TXT"), run.failed ? old_bytes : c.new_bytes);
      EXPECT_EQ(dir.Names(), std::vector<std::string>{"JWC_TEMP.TXT"});
    }
  }
}

// The output's largest blocks, huge pages on a boundary of their size, come from the
// over-aligned operator new: the loops count and fail them like every other
// allocation, so a save of a large drawing that runs out of memory is covered too.
TEST(AllocationFaults, HugePageBlocksAreCounted) {
  testing::ArmAllocationFault(1);
  EXPECT_THROW(AllocateBlock(kHugePageBytes), std::bad_alloc);
  const testing::AllocationCount count = testing::DisarmAllocationFault();
  EXPECT_EQ(count.made, 1);
  EXPECT_TRUE(count.failed);
}

// ---- a batch run ----

// The handlers in the order batch mode calls them: show, OK, the confirmed run and the
// close after it (or Cancel and the close, when an entry was rejected).
void BatchRun(TForm1& form, ui::HeadlessHost& host, Guard& guard) {
  guard("FormShow", [&] { form.FormShow(); });
  Verdict verdict;
  guard("Button1Click", [&] { verdict = form.Button1Click(); });
  if (verdict.Confirms()) {
    guard("RunConfirmed", [&] { form.RunConfirmed(verdict, {}); });
    host.Close();
  }
  if (!host.closed) {
    guard("Button2Click", [&] { form.Button2Click(); });
  }
  guard("FormClose", [&] { form.FormClose(); });
}

TEST(AllocationFaults, BatchRunLeavesEachFileOldOrComplete) {
  const std::string old_exchange = FileBytes(kBatchFixture / "JWC_TEMP.TXT");
  const std::string old_settings = FileBytes(kBatchFixture / "dorn.dat");
  const std::string new_exchange = FileBytes(kBatchFixture / "expected" / "JWC_TEMP.TXT");
  const std::string new_settings = FileBytes(kBatchFixture / "expected" / "dorn.dat");
  ASSERT_NE(old_exchange, new_exchange);
  ASSERT_NE(old_settings, new_settings);
  // Each run stands for one start of the program, in a folder of its own: a file that a
  // run which ran out of memory left open would close with its process, and must not
  // hold up the saves of the runs after it (Windows refuses to replace an open file,
  // and the save waits two seconds for it).
  std::optional<ScratchFolder> folder;
  std::unique_ptr<ui::HeadlessHost> host;
  std::unique_ptr<TForm1> form;
  const auto prepare = [&] {
    form.reset();
    folder.reset();
    folder.emplace();
    folder->Write("JWC_TEMP.TXT", old_exchange);
    folder->Write("dorn.dat", old_settings);
    host = std::make_unique<ui::HeadlessHost>();
    form = std::make_unique<TForm1>(*host, folder->ExePath());
  };
  const auto op = [&](Guard& guard) { BatchRun(*form, *host, guard); };
  prepare();
  Guard warm_up;
  op(warm_up);
  prepare();
  const int64_t total = AllocationsOf(op);
  ASSERT_EQ(folder->Read("JWC_TEMP.TXT"), new_exchange);
  ASSERT_GT(total, 100);
  // Runs whose fault came after the exchange file was saved: the loop reaches them.
  int64_t saved_runs = 0;
  for (int64_t n = 1; n <= total; ++n) {
    prepare();
    const FaultRun run = RunWithFault(n, op);
    const auto exchange = folder->Read("JWC_TEMP.TXT");
    const auto settings = folder->Read("dorn.dat");
    ASSERT_TRUE(run.failed) << n;
    ASSERT_EQ(run.escaped, "") << "allocation " << n << " of " << total;
    ASSERT_TRUE(exchange == old_exchange || exchange == new_exchange) << n;
    ASSERT_TRUE(settings == old_settings || settings == new_settings) << n;
    ASSERT_EQ(folder->Names().size(), 2u) << n;
    saved_runs += exchange == new_exchange ? 1 : 0;
  }
  EXPECT_GT(saved_runs, 0);
}

// ---- what a handler does when memory runs out ----

// The first allocation of one handler fails: it shows the message, gives up the
// drawing, and closes the dialog unless it was closing already. Nothing is written.
TEST(AllocationFaults, HandlerStopsWithAMessage) {
  const std::u16string out_of_memory = u"メモリが不足しているため、処理を中止しました。";
  struct Case {
    const char* name;
    const char* fixture;
    int handlers_before;  // FormShow, Button1Click and RunConfirmed, in turn
    bool closed_after;
  };
  const Case cases[] = {
      {"FormShow", "inside-cp932", 0, true},
      {"Button1Click with an entry to reject", "rejected-arrow-angle", 1, true},
      // The caller closes the dialog after the run.
      {"the confirmed run after OK", "inside-cp932", 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path fixture = kBatchFixture.parent_path() / c.fixture;
    ScratchFolder dir;
    dir.Write("JWC_TEMP.TXT", FileBytes(fixture / "JWC_TEMP.TXT"));
    dir.Write("dorn.dat", FileBytes(fixture / "dorn.dat"));
    ui::HeadlessHost host;
    TForm1 form(host, dir.ExePath());
    Verdict verdict;
    RunOutcome outcome = RunOutcome::kNotDrawn;
    const std::function<void()> handlers[] = {[&] { form.FormShow(); },
                                              [&] { verdict = form.Button1Click(); },
                                              [&] { outcome = form.RunConfirmed(verdict, {}); }};
    for (int k = 0; k < c.handlers_before; ++k) {
      handlers[k]();
    }
    ASSERT_FALSE(host.closed && c.handlers_before < 2);
    const size_t messages_before = host.messages.size();
    testing::ArmAllocationFault(1);
    handlers[c.handlers_before]();
    ASSERT_TRUE(testing::DisarmAllocationFault().failed);
    ASSERT_EQ(host.messages.size(), messages_before + 1);
    EXPECT_EQ(host.messages.back().text, out_of_memory);
    EXPECT_EQ(host.closed, c.closed_after);
    EXPECT_EQ(form.JG, nullptr);
    EXPECT_FALSE(form.OKflag);
    EXPECT_NE(outcome, RunOutcome::kDrawn);
    EXPECT_EQ(dir.Read("JWC_TEMP.TXT"), FileBytes(fixture / "JWC_TEMP.TXT"));
    EXPECT_EQ(dir.Read("dorn.dat"), FileBytes(fixture / "dorn.dat"));
  }
}

// ---- a quick run ----

// Quick mode with the n-th allocation failing, for every n: nothing escapes, dorn.dat is
// never touched, no temporary file remains, and Jw_cad finds the complete answer (drawn),
// one error line (nothing drawn), or its own file when not even that could be written.
TEST(AllocationFaults, QuickRunAlwaysAnswersOrLeavesTheFile) {
  const std::string old_exchange = FileBytes(kBatchFixture / "JWC_TEMP.TXT");
  const std::string settings = FileBytes(kBatchFixture / "dorn.dat");
  ScratchFolder dir;
  RunReport report;
  const auto prepare = [&] {
    dir.Write("JWC_TEMP.TXT", old_exchange);
    dir.Write("dorn.dat", settings);
  };
  const std::u16string exe_path = dir.ExePath();
  const auto op = [&](Guard& guard) { guard("RunQuick", [&] { report = RunQuick(exe_path); }); };
  prepare();
  Guard warm_up;
  op(warm_up);
  prepare();
  const int64_t total = AllocationsOf(op);
  ASSERT_EQ(report.outcome, RunOutcome::kDrawn);
  const std::string answer = dir.Read("JWC_TEMP.TXT").value_or("");
  ASSERT_EQ(answer.rfind("h#", 0), 0u);
  ASSERT_GT(total, 100);
  for (int64_t n = 1; n <= total; ++n) {
    prepare();
    report = RunReport();
    const FaultRun run = RunWithFault(n, op);
    const std::string exchange = dir.Read("JWC_TEMP.TXT").value_or("");
    ASSERT_TRUE(run.failed) << n;
    ASSERT_EQ(run.escaped, "") << "allocation " << n << " of " << total;
    ASSERT_EQ(dir.Read("dorn.dat"), settings) << n;
    ASSERT_EQ(dir.Names().size(), 2u) << n;
    if (exchange == answer) {
      ASSERT_EQ(report.outcome, RunOutcome::kDrawn) << n;
    } else if (exchange == old_exchange) {
      ASSERT_EQ(report.outcome, RunOutcome::kSaveFailed) << n;
    } else {
      ASSERT_EQ(exchange.rfind("he", 0), 0u) << n;
      ASSERT_EQ(exchange.find("\r\n"), exchange.size() - 2) << n;
      ASSERT_NE(report.outcome, RunOutcome::kDrawn) << n;
    }
  }
}

}  // namespace
}  // namespace vesk
