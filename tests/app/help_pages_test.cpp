// The how-to page and the manual: the help commands find them from the folder
// the program starts in, both where the build keeps them (scripts/run starts
// the program there) and where an install puts them (the desktop entry starts
// it there, under the icon the install puts in the desktop's icon theme);
// every link and picture of the pages resolves, and their pictures are remade
// by their script.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "resources/Icons.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using testing_support::ScratchDir;

namespace {

const fs::path kHelpInBuild = LUMARC_HELP_DIR;
const char* const kHowTo = "Tukaikata/Tukaikata.htm";
const char* const kManual = "manual/index.html";

QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Outcome {
  int exitCode = -1;
  std::vector<std::string> lines;
  std::string errors;
};

// Runs a program to its end, with settings and temporary files of its own.
Outcome RunIn(const fs::path& folder, const QString& program, const QStringList& args, const ScratchDir& scratch,
              const std::map<QString, QString>& extraEnv = {}) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  fs::create_directories(scratch.path() / "config");
  fs::create_directories(scratch.path() / "tmp");
  env.insert("XDG_CONFIG_HOME", Q(scratch.path() / "config"));
  env.insert("TMPDIR", Q(scratch.path() / "tmp"));
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.remove("DESTDIR");
  for (const auto& [k, v] : extraEnv) env.insert(k, v);
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(Q(folder));
  p.start(program, args);
  Outcome run;
  if (!p.waitForFinished(180000)) return run;
  run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  for (const QByteArray& line : p.readAllStandardOutput().split('\n'))
    if (!line.isEmpty()) run.lines.push_back(line.toStdString());
  run.errors = p.readAllStandardError().toStdString();
  return run;
}

// "使い方" and the manual's command, run in the real program started in folder.
Outcome HelpCommandsFrom(const fs::path& folder) {
  ScratchDir scratch;
  return RunIn(folder, LUMARC_DRIVE, {"33072", "32904"}, scratch);
}

// Both commands handed an existing page of folder to the desktop.
void ExpectPagesOpened(const Outcome& run, const fs::path& folder) {
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.lines.size(), 2u) << (run.lines.empty() ? "" : run.lines[0]);
  const char* const pages[] = {kHowTo, kManual};
  for (int i = 0; i < 2; ++i) {
    const std::string prefix = "opened: ";
    ASSERT_EQ(run.lines[i].rfind(prefix, 0), 0u) << run.lines[i];
    const fs::path opened = run.lines[i].substr(prefix.size());
    EXPECT_TRUE(fs::is_regular_file(opened)) << opened;
    std::error_code ec;
    EXPECT_TRUE(fs::equivalent(opened, folder / pages[i], ec)) << opened << " is not " << folder / pages[i];
  }
}

// ---- The link check.

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::vector<std::string> AllMatches(const std::string& text, const std::regex& re, int group = 1) {
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
    out.push_back((*it)[group].str());
  return out;
}

std::set<std::string> IdsOf(const std::string& html) {
  static const std::regex id(R"(\sid\s*=\s*["']([^"']*)["'])", std::regex::icase);
  const auto ids = AllMatches(html, id);
  return {ids.begin(), ids.end()};
}

// What is wrong with the pages reached from the entry pages of a help folder:
// a local link, picture or style sheet that does not resolve (a fragment
// included), a remote resource or address, a script, and a file of the folder
// that no page reaches. Empty when all is well.
std::vector<std::string> CheckHelpFolder(const fs::path& root, const std::vector<std::string>& entries) {
  static const std::regex attr(R"(\s(href|src)\s*=\s*["']([^"']*)["'])", std::regex::icase);
  static const std::regex cssUrl(R"(url\(\s*["']?([^"')]*)["']?\s*\))", std::regex::icase);
  static const std::regex cssImport(R"(@import)", std::regex::icase);
  static const std::regex script(R"(<\s*script|\son[a-z]+\s*=|javascript:)", std::regex::icase);
  static const std::regex scheme(R"(^[a-zA-Z][a-zA-Z0-9+.-]*:|^//)");
  std::vector<std::string> problems;
  std::set<fs::path> reached, queued;
  std::vector<fs::path> todo;
  auto name = [&](const fs::path& p) { return p.lexically_relative(root).generic_string(); };
  for (const std::string& e : entries) {
    const fs::path p = (root / e).lexically_normal();
    if (!fs::is_regular_file(p)) problems.push_back("missing page " + e);
    todo.push_back(p);
    queued.insert(p);
  }
  while (!todo.empty()) {
    const fs::path file = todo.back();
    todo.pop_back();
    if (!fs::is_regular_file(file)) continue;
    reached.insert(file);
    const std::string text = ReadText(file);
    const std::string ext = Lower(file.extension().string());
    const bool isPage = ext == ".htm" || ext == ".html";
    const bool isStyle = ext == ".css";
    if (!isPage && !isStyle) continue;
    if (std::regex_search(text, script)) problems.push_back(name(file) + ": script");
    if (isStyle && std::regex_search(text, cssImport)) problems.push_back(name(file) + ": @import");
    std::vector<std::string> refs = AllMatches(text, cssUrl);
    if (isPage) {
      const auto attrs = AllMatches(text, attr, 2);
      refs.insert(refs.end(), attrs.begin(), attrs.end());
    }
    for (const std::string& ref : refs) {
      if (std::regex_search(ref, scheme)) {
        problems.push_back(name(file) + ": remote or foreign address " + ref);
        continue;
      }
      const auto hash = ref.find('#');
      const std::string target = ref.substr(0, hash);
      const std::string fragment = hash == std::string::npos ? "" : ref.substr(hash + 1);
      if (target.find('?') != std::string::npos || target.find('%') != std::string::npos) {
        problems.push_back(name(file) + ": unusual address " + ref);
        continue;
      }
      const fs::path resolved = target.empty() ? file : (file.parent_path() / target).lexically_normal();
      if (name(resolved).rfind("..", 0) == 0) {
        problems.push_back(name(file) + ": leaves the help folder: " + ref);
        continue;
      }
      if (!fs::is_regular_file(resolved)) {
        problems.push_back(name(file) + ": broken " + ref);
        continue;
      }
      if (!fragment.empty() && !IdsOf(ReadText(resolved)).count(fragment))
        problems.push_back(name(file) + ": no id \"" + fragment + "\" for " + ref);
      if (queued.insert(resolved).second) todo.push_back(resolved);
    }
    if (isPage) {
      // Readable in any browser with the Japanese text intact.
      if (!std::regex_search(text, std::regex(R"(<html[^>]*\slang\s*=\s*["']ja["'])", std::regex::icase)))
        problems.push_back(name(file) + ": no lang=\"ja\"");
      if (!std::regex_search(text, std::regex(R"(<meta\s+charset\s*=\s*["']?utf-8)", std::regex::icase)))
        problems.push_back(name(file) + ": no UTF-8 charset");
    }
  }
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file() && !reached.count(e.path().lexically_normal()))
      problems.push_back("not reached from any page: " + name(e.path()));
  return problems;
}

const std::vector<std::string> kEntries = {kHowTo, kManual};

// The sizes at which the icon theme folder `theme` holds the icon `name`:
// <size>x<size>/apps/<name>.png, each a readable picture of its folder's size.
std::set<int> IconSizes(const fs::path& theme, const std::string& name) {
  std::set<int> sizes;
  if (!fs::is_directory(theme)) return sizes;
  for (const auto& e : fs::directory_iterator(theme)) {
    const fs::path file = e.path() / "apps" / (name + ".png");
    if (!fs::is_regular_file(file)) continue;
    std::smatch m;
    const std::string folder = e.path().filename().string();
    if (!std::regex_match(folder, m, std::regex("([0-9]+)x([0-9]+)")) || m[1] != m[2]) {
      ADD_FAILURE() << "not a size's folder: " << file;
      continue;
    }
    const int size = std::stoi(m[1]);
    const QImage picture(Q(file));
    EXPECT_EQ(picture.size(), QSize(size, size)) << file;
    sizes.insert(size);
  }
  return sizes;
}

}  // namespace

TEST(HelpPages, HelpCommandsOpenThePagesBesideTheBuiltProgram) {
  // scripts/run starts the program in the build's help folder.
  ExpectPagesOpened(HelpCommandsFrom(kHelpInBuild), kHelpInBuild);
}

TEST(HelpPages, AStartElsewhereSaysThePagesCannotBeOpened) {
  ScratchDir elsewhere;
  for (const fs::path& folder : {elsewhere.path(), kHelpInBuild.parent_path()}) {
    const Outcome run = HelpCommandsFrom(folder);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.lines, (std::vector<std::string>{"message: 説明用ファイルを開けませんでした。",
                                                   "message: マニュアルを起動できません。"}))
        << folder;
  }
}

TEST(HelpPages, AnInstallPutsThePagesWhereTheDesktopEntryStartsTheProgram) {
  {
    // The program's own build (all that scripts/run builds) gives what the
    // install takes: the icons are drawn again with it.
    ScratchDir dir;
    fs::remove_all(fs::path(LUMARC_BUILD_DIR) / "icons");
    const Outcome build = RunIn(dir.path(), LUMARC_CMAKE, {"--build", LUMARC_BUILD_DIR, "--target", "lumarc"}, dir);
    ASSERT_EQ(build.exitCode, 0) << build.errors;
  }
  struct Case {
    const char* what;
    const char* prefixArg;  // as given to --prefix, from the scratch folder
    bool destdir;
  };
  const Case cases[] = {{"prefix", "", false}, {"relative prefix", "prefix", false}, {"staged with DESTDIR", "", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    const fs::path prefix = dir.path() / "prefix";
    // A staged install writes under DESTDIR but names the final prefix.
    const fs::path stage = c.destdir ? dir.path() / "stage" : fs::path();
    std::map<QString, QString> env;
    if (c.destdir) env["DESTDIR"] = Q(stage);
    const QString prefixArg = *c.prefixArg ? QString(c.prefixArg) : Q(prefix);
    const Outcome install =
        RunIn(dir.path(), LUMARC_CMAKE, {"--install", LUMARC_BUILD_DIR, "--prefix", prefixArg}, dir, env);
    ASSERT_EQ(install.exitCode, 0) << install.errors;
    const fs::path root = c.destdir ? stage / prefix.relative_path() : prefix;

    EXPECT_TRUE(fs::is_regular_file(root / "bin" / "lumarc"));
    EXPECT_TRUE(fs::is_regular_file(root / "share" / "mime" / "packages" / "lumarc.xml"));
    const std::string desktop = ReadText(root / "share" / "applications" / "lumarc.desktop");
    EXPECT_NE(desktop.find("\nExec=lumarc %F\n"), std::string::npos) << desktop;
    EXPECT_NE(desktop.find("\nMimeType=application/x-lumarc-document;\n"), std::string::npos) << desktop;
    // Path= names the data folder by its absolute path, however --prefix was
    // written.
    const fs::path data = prefix / "share" / "lumarc";
    const auto path = AllMatches(desktop, std::regex("\nPath=([^\n]*)\n"));
    ASSERT_EQ(path.size(), 1u) << desktop;
    EXPECT_TRUE(fs::path(path[0]).is_absolute()) << path[0];
    EXPECT_EQ(fs::weakly_canonical(path[0]), fs::weakly_canonical(data));
    EXPECT_EQ(desktop.find("@"), std::string::npos) << "nothing left unconfigured: " << desktop;
    // Icon= names an icon of the theme every desktop falls back on, installed
    // at least at the size the theme asks of every program (48) and at the
    // window's own (32), which is the window's icon.
    const auto icon = AllMatches(desktop, std::regex("\nIcon=([^\n]*)\n"));
    ASSERT_EQ(icon.size(), 1u) << desktop;
    EXPECT_TRUE(std::regex_match(icon[0], std::regex("[a-z0-9_.-]+"))) << "a name, not a path: " << icon[0];
    const fs::path theme = root / "share" / "icons" / "hicolor";
    const std::set<int> sizes = IconSizes(theme, icon[0]);
    EXPECT_TRUE(sizes.count(48) && sizes.count(32)) << "icon \"" << icon[0] << "\" at " << sizes.size() << " sizes";
    if (sizes.count(32)) {
      EXPECT_EQ(QImage(Q(theme / "32x32" / "apps" / (icon[0] + ".png"))).convertToFormat(QImage::Format_ARGB32),
                resources::MainIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32));
    }
    // The desktop entry and the icons are removed with the rest of what was
    // installed.
    if (!*c.prefixArg) {
      const std::string manifest = ReadText(fs::path(LUMARC_BUILD_DIR) / "install_manifest.txt");
      EXPECT_NE(manifest.find((prefix / "share" / "applications" / "lumarc.desktop").string()), std::string::npos);
      for (int size : sizes) {
        const fs::path file = fs::path("hicolor") / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        EXPECT_NE(manifest.find((prefix / "share" / "icons" / file / (icon[0] + ".png")).string()), std::string::npos)
            << file;
      }
    }
    if (!c.destdir) {
      ExpectPagesOpened(HelpCommandsFrom(data), data);
      EXPECT_EQ(CheckHelpFolder(data, kEntries), std::vector<std::string>{});
    }
  }
}

TEST(HelpPages, EveryLinkAndPictureResolves) {
  EXPECT_EQ(CheckHelpFolder(kHelpInBuild, kEntries), std::vector<std::string>{});
  // The build's copy is the pages as written.
  for (const auto& e : fs::recursive_directory_iterator(fs::path(LUMARC_SOURCE_DIR) / "data" / "help")) {
    if (!e.is_regular_file()) continue;
    const fs::path copy = kHelpInBuild / e.path().lexically_relative(fs::path(LUMARC_SOURCE_DIR) / "data" / "help");
    EXPECT_EQ(ReadText(copy), ReadText(e.path())) << copy;
  }
}

TEST(HelpPages, TheLinkCheckFindsWhatIsWrong) {
  struct Case {
    const char* what;
    const char* page;
    std::string problem;  // "" when the page is sound
  };
  const char* const head = R"p(<!DOCTYPE html><html lang="ja"><head><meta charset="utf-8">)p";
  const Case cases[] = {
      {"sound", R"p(<link rel="stylesheet" href="s.css"></head><body id="top"><img src="a.png"><a href="#top">)p", ""},
      {"broken picture", R"p(<link rel="stylesheet" href="s.css"><img src="b.png"><img src="a.png">)p",
       "p.html: broken b.png"},
      {"missing anchor", R"p(<link rel="stylesheet" href="s.css"><img src="a.png"><a href="p.html#nowhere">)p",
       "p.html: no id \"nowhere\" for p.html#nowhere"},
      {"remote picture",
       R"p(<link rel="stylesheet" href="s.css"><img src="a.png"><img src="https://example.com/x.png">)p",
       "p.html: remote or foreign address https://example.com/x.png"},
      {"script", R"p(<link rel="stylesheet" href="s.css"><img src="a.png"><script>x()</script>)p", "p.html: script"},
      {"event handler", R"p(<link rel="stylesheet" href="s.css"><img src="a.png" onload="x()">)p", "p.html: script"},
      {"broken style picture", R"p(<link rel="stylesheet" href="t.css"><img src="a.png">)p", "t.css: broken none.png"},
      {"stray file", R"p(<link rel="stylesheet" href="s.css">)p", "not reached from any page: a.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    std::ofstream(dir.path() / "p.html") << head << c.page << "</body></html>";
    std::ofstream(dir.path() / "a.png") << "png";
    std::ofstream(dir.path() / "bg.png") << "png";
    std::ofstream(dir.path() / "s.css") << "body { background: url(bg.png); }";
    if (std::string(c.page).find("t.css") != std::string::npos)
      std::ofstream(dir.path() / "t.css") << "body { background: url('none.png'); }";
    const auto problems = CheckHelpFolder(dir.path(), {"p.html"});
    if (c.problem.empty()) {
      EXPECT_EQ(problems, std::vector<std::string>{});
    } else {
      EXPECT_NE(std::find(problems.begin(), problems.end(), c.problem), problems.end())
          << (problems.empty() ? "nothing found" : problems[0]);
    }
  }
}

TEST(HelpPages, QuotedTextsAreTheProgramsOwn) {
  // Every text the pages quote as the program's (menu items, captions,
  // messages, between 「」) stands in the program's sources as it is shown;
  // examples with numbers filled in are marked as such and left out.
  std::string sources;
  for (const auto& e : fs::recursive_directory_iterator(fs::path(LUMARC_SOURCE_DIR) / "src"))
    if (e.is_regular_file()) sources += ReadText(e.path());
  static const std::regex quote(R"(<q>([\s\S]*?)</q>)");
  static const std::regex lineBreak(R"(<br\s*/?>)");
  static const std::regex tag(R"(<[^>]*>)");
  int quoted = 0;
  for (const char* page : {kHowTo, kManual}) {
    const std::string html = ReadText(fs::path(LUMARC_SOURCE_DIR) / "data" / "help" / page);
    for (std::string text : AllMatches(html, quote)) {
      text = std::regex_replace(std::regex_replace(text, lineBreak, "\n"), tag, "");
      std::istringstream lines(text);
      for (std::string line; std::getline(lines, line);) {
        ++quoted;
        EXPECT_NE(sources.find(line), std::string::npos) << page << ": " << line;
      }
    }
  }
  EXPECT_GT(quoted, 50);
}

TEST(HelpPages, PicturesAreRemadeByTheirScript) {
  ScratchDir out;
  ScratchDir scratch;
  const fs::path script = fs::path(LUMARC_SOURCE_DIR) / "scripts" / "make-help-pictures";
  const Outcome run = RunIn(out.path(), "bash", {Q(script), "--no-build", Q(out.path() / "pictures")}, scratch,
                            {{"LUMARC_BUILD_DIR", LUMARC_BUILD_DIR}});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // Exactly the pictures the pages use, each a readable PNG of a sensible size.
  std::set<std::string> made, kept;
  for (const auto& e : fs::directory_iterator(out.path() / "pictures")) made.insert(e.path().filename().string());
  const fs::path images = fs::path(LUMARC_SOURCE_DIR) / "data" / "help" / "Tukaikata" / "images";
  for (const auto& e : fs::directory_iterator(images)) kept.insert(e.path().filename().string());
  EXPECT_EQ(made, kept);
  for (const std::string& name : made) {
    const QImage picture(Q(out.path() / "pictures" / name));
    EXPECT_FALSE(picture.isNull()) << name;
    EXPECT_GE(picture.width(), 200) << name;
    EXPECT_LE(picture.width(), 1200) << name;
    EXPECT_LE(picture.height(), 900) << name;
  }
}
