// The read-me in the zip, read as a Jw_cad user who has only the zip reads it: the
// header every Japanese freeware read-me opens with, its sections in their usual order,
// every file of the zip, every control of the dialog and every message, and nothing
// about building the tool or the machines it is tested on.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vesk {
namespace {

// The read-me as UTF-8 without its byte-order mark, lines ending in LF.
std::string Readme() {
  std::ifstream in(std::string(VESK_PACKAGING_DIR) + "/readme-ja.txt", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::string text = bytes.str().substr(3);
  std::string lf;
  for (char c : text) {
    if (c != '\r') {
      lf += c;
    }
  }
  return lf;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

// The text from the section headed "■ name" to the next "■".
std::string Section(const std::string& text, const std::string& name) {
  const size_t start = text.find("\n■ " + name);
  if (start == std::string::npos) {
    return {};
  }
  const size_t end = text.find("\n■ ", start + 1);
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

struct HeaderField {
  const char* label;
  std::vector<const char*> holds;
};

TEST(ReadmeJa, HeaderNamesTheToolItsVersionRightsAndTestedGround) {
  const std::vector<HeaderField> fields = {
      {"【ソフト名】", {"vesk"}},
      {"【バージョン】", {"@VESK_VERSION@"}},
      {"【種別】", {"フリーソフト"}},
      {"【動作環境】", {"64 ビット版 Windows 10 / 11", "Jw_cad"}},
      {"【著作権者】", {"the vesk authors"}},
      {"【ライセンス】", {"MIT", "LICENSE.txt"}},
      {"【公開日】", {"@VESK_DATE@"}},
      {"【連絡先】", {"Issues"}},
  };
  const std::vector<std::string> lines = Lines(Readme());
  size_t at = 0;
  for (const HeaderField& field : fields) {
    SCOPED_TRACE(field.label);
    while (at < lines.size() && lines[at].rfind(field.label, 0) != 0) {
      ++at;
    }
    ASSERT_LT(at, lines.size()) << "missing, or not in this order";
    // The field and the lines that continue it (indented with ideographic spaces).
    std::string value = lines[at].substr(std::string(field.label).size());
    for (size_t next = at + 1; next < lines.size() && lines[next].rfind("　", 0) == 0; ++next) {
      value += lines[next];
    }
    for (const char* part : field.holds) {
      EXPECT_NE(value.find(part), std::string::npos) << part << " in " << value;
    }
    if (std::string(field.label) == "【動作環境】") {
      // Plainly: tested under Wine only.
      EXPECT_NE(value.find("Wine の上で"), std::string::npos);
      EXPECT_NE(value.find("実機の Windows と Jw_cad そのものでは試していません"),
                std::string::npos);
    }
  }
}

TEST(ReadmeJa, SectionsInTheirOrder) {
  std::vector<std::string> headings;
  for (const std::string& line : Lines(Readme())) {
    if (line.rfind("■ ", 0) == 0) {
      headings.push_back(line);
    }
  }
  const std::vector<std::string> expected = {
      "■ 概要",     "■ ファイル構成",           "■ インストール", "■ 使い方",
      "■ 設定項目", "■ キー操作（設定の画面）", "■ メッセージ",   "■ 困ったとき",
      "■ 免責事項", "■ 転載・再配布",           "■ 更新履歴"};
  EXPECT_EQ(headings, expected);
}

struct Mention {
  const char* section;
  std::vector<const char*> words;
};

// Each file of the zip, each control by its caption, each key, each message by its
// first words, and what the user may do with the tool.
TEST(ReadmeJa, EachSectionNamesWhatItIsAbout) {
  const std::vector<Mention> mentions = {
      {"ファイル構成",
       {"vesk.exe", "vesk.bat", "vesk-repeat.bat", "vesk-chain.bat", "vesk-chain-repeat.bat",
        "readme-ja.txt", "LICENSE.txt", "JWC_TEMP.TXT", "dorn.dat"}},
      {"インストール",
       {"ブロックの解除", "C:\\jww\\vesk", "C:\\Program Files", "Jw_cadのインストール・",
        "Jw_win.exe"}},
      {"使い方",
       {"vesk.bat", "vesk-repeat.bat", "REM #hr", "(L)free (R)Read", "未実行", "vesk-chain.bat",
        "vesk-chain-repeat.bat", "寸法線の位置を指示（横方向の位置だけを使用）",
        "高さを測る点を順に指示（終わりは［点指示終了］）", "［点指示終了］ボタン",
        "実際の Jw_cad では試していません"}},
      {"設定項目",
       {"始点、終点",
        "線矢印",
        "△ が 2 つ",
        "Ｏ（全角の英字のオー）と ○（丸）",
        "長さ",
        "角度",
        "端点倍率",
        "寸法値の文字種",
        "接頭文字、接尾文字",
        "寸法値の精度",
        "寸法値の丸め",
        "小数点以下の０表示",
        "寸法値の単位",
        "３桁毎カンマ付加",
        "単位の付加",
        "寸法値を全角化",
        "寸法図形化",
        "寸法値と水平線との距離",
        "作図には影響しません",
        "計測点と寸法補助線の距離",
        "寸法補助線のはみ出し距離",
        "逆矢印の寸法はみだし距離",
        "逆矢印とは",
        "説明欄",
        "プレビュー",
        "全体寸法（最下点から最上点まで）を作図",
        "連続寸法線からの距離 図寸mm（8）",
        "ＯＫ (Y)、キャンセル (N)"}},
      {"キー操作", {"Enter", "Esc", "Alt+Y", "Alt+N", "Tab"}},
      {"メッセージ",
       {"始点側の端点・矢印を指定して下さい",
        "終点側の端点・矢印を指定して下さい",
        "端点（点マーカ）の倍率を指定して下さい",
        "矢印の長さを入力して下さい",
        "矢印の角度を入力して下さい",
        "寸法値の文字種類を指定して下さい",
        "寸法値の精度を指定して下さい",
        "寸法値の丸め方法を指定して下さい",
        "寸法値の小数点以下０表示を無しか有りか指定して下さい",
        "寸法値の単位をmmかｍか指定して下さい",
        "計測点と寸法補助線の距離　を入力して下さい",
        "寸法補助線のはみ出し距離　を入力して下さい",
        "逆矢印の寸法はみだし距離　を入力して下さい",
        "全体寸法の連続寸法線からの距離　を入力して下さい",
        "設定値が大きすぎるため",
        "寸法が「0」になりますので作図出来ません",
        "JWC_TEMP.TXT が見つからないか読み込めません",
        "寸法を JWC_TEMP.TXT に書き込めませんでした",
        "書き込む権限がありません",
        "ディスクの空き容量が足りません",
        "ファイルが他のプログラムで使用中です",
        "メモリが不足しているため",
        "を前回の設定で作図しました",
        "連続寸法 4 区間（全体 7,800）を前回の設定で作図しました",
        "前回の設定（dorn.dat）がありません",
        "前回の設定（dorn.dat）が途中までしかないか読めません",
        "前回の設定に誤りがあります",
        "JWC_TEMP.TXT がないか空です",
        "vesk.exe がこのバッチファイルと同じフォルダにありません"}},
      {"困ったとき",
       {"未実行", "certutil -hashfile vesk-@VESK_VERSION@-windows.zip SHA256", "SHA256SUMS"}},
      {"免責事項", {"無保証", "LICENSE.txt"}},
      {"転載・再配布", {"MIT ライセンス", "再配布", "LICENSE.txt"}},
      {"更新履歴", {"0.3.0", "0.2.0", "0.1.0"}},
  };
  const std::string text = Readme();
  for (const Mention& mention : mentions) {
    const std::string section = Section(text, mention.section);
    ASSERT_FALSE(section.empty()) << mention.section;
    for (const char* word : mention.words) {
      EXPECT_NE(section.find(word), std::string::npos) << mention.section << ": " << word;
    }
  }
}

// The user has the zip and Windows: how the tool is built, and the Linux and Wine setup
// of its tests, belong to the repository's README.
TEST(ReadmeJa, NothingAboutBuildingOrTheTestMachines) {
  const std::string text = Readme();
  for (const char* word : {"cmake", "bash", "apt", "sudo", "Linux", "Debian", "Ubuntu", "MinGW",
                           "scripts/", "build/", "README", "プレフィックス", "prefix"}) {
    EXPECT_EQ(text.find(word), std::string::npos) << word;
  }
  // Wine once: where the read-me says what the tests ran on.
  EXPECT_EQ(text.find("Wine"), text.rfind("Wine"));
}

}  // namespace
}  // namespace vesk
