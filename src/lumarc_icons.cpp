// lumarc-icons: draws the program's icon into an icon theme folder, one
// FOLDER/<size>x<size>/apps/lumarc.png per size; the install puts the folder
// among the desktop's icon themes, where the desktop entry finds "lumarc".
//   lumarc-icons FOLDER SIZE...
#include <QDir>
#include <QString>
#include <cstdio>
#include <cstdlib>

#include "resources/Icons.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s FOLDER SIZE...\n", argv[0]);
    return 2;
  }
  for (int a = 2; a < argc; ++a) {
    const int size = std::atoi(argv[a]);
    if (size < 16 || size > 1024) {
      std::fprintf(stderr, "%s: no icon of size %s\n", argv[0], argv[a]);
      return 2;
    }
    const QString folder = QString("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size);
    if (!QDir().mkpath(folder) || !resources::MainIconImage(size).save(folder + "/lumarc.png")) {
      std::fprintf(stderr, "%s: cannot write %s/lumarc.png\n", argv[0], folder.toLocal8Bit().constData());
      return 1;
    }
  }
  return 0;
}
