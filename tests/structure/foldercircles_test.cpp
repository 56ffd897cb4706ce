// No two folders of the project include each other, directly or around a
// circle: a folder is the directory of a source file, and an include of
// "a/b/x.h" from a file of "c/d" is an arrow c/d -> a/b. The tests, the
// benchmarks and the programs' entry routines stand on top of everything
// and are not read; neither is a build folder inside the checkout.
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <map>

namespace {

// Folder -> folder it includes -> the first include (by file name) that
// makes the arrow, as: file includes "path".
using IncludeGraph = std::map<QString, std::map<QString, QString>>;

const QStringList kTopFolders = {QStringLiteral("tests"), QStringLiteral("bench"),
                                 QStringLiteral("programs")};

bool SkippedFolder(const QDir &root, const QString &path)
{
    return kTopFolders.contains(root.relativeFilePath(path).section(QLatin1Char('/'), 0, 0)) ||
           QFileInfo::exists(path + QStringLiteral("/CMakeCache.txt"));
}

IncludeGraph ReadIncludeGraph(const QString &rootPath)
{
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"));
    const QDir root(rootPath);
    IncludeGraph graph;
    QStringList folders{rootPath};
    while (!folders.isEmpty()) {
        const QString folder = folders.takeFirst();
        const QString from = root.relativeFilePath(folder);
        const QFileInfoList entries = QDir(folder).entryInfoList(
            QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
        for (const QFileInfo &entry : entries) {
            if (entry.isDir()) {
                if (!SkippedFolder(root, entry.filePath()))
                    folders << entry.filePath();
                continue;
            }
            if (folder == rootPath || !QStringList{"h", "cpp"}.contains(entry.suffix()))
                continue;
            QFile file(entry.filePath());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            while (!file.atEnd()) {
                const auto m = include.match(QString::fromUtf8(file.readLine()));
                if (!m.hasMatch())
                    continue;
                const QString to = m.captured(1).section(QLatin1Char('/'), 0, -2);
                if (to.isEmpty() || to == from || !QFileInfo(root.filePath(to)).isDir())
                    continue;
                graph[from].try_emplace(to, root.relativeFilePath(entry.filePath()) +
                                                QStringLiteral(" includes \"") + m.captured(1) +
                                                QLatin1Char('"'));
            }
        }
    }
    return graph;
}

const std::map<QString, QString> &ArrowsFrom(const IncludeGraph &graph, const QString &folder)
{
    static const std::map<QString, QString> none;
    const auto it = graph.find(folder);
    return it == graph.end() ? none : it->second;
}

// Every set of two or more folders that all reach each other (Tarjan's
// strongly connected components), each sorted by name.
QList<QStringList> FindTangles(const IncludeGraph &graph)
{
    std::map<QString, int> index, low;
    QStringList stack;
    QSet<QString> onStack;
    QList<QStringList> tangles;
    std::function<void(const QString &)> visit = [&](const QString &folder) {
        const int next = int(index.size());
        index[folder] = low[folder] = next;
        stack << folder;
        onStack.insert(folder);
        for (const auto &[to, why] : ArrowsFrom(graph, folder)) {
            if (!index.count(to)) {
                visit(to);
                low[folder] = std::min(low[folder], low[to]);
            } else if (onStack.contains(to)) {
                low[folder] = std::min(low[folder], index[to]);
            }
        }
        if (low[folder] != index[folder])
            return;
        QStringList members;
        QString member;
        do {
            member = stack.takeLast();
            onStack.remove(member);
            members << member;
        } while (member != folder);
        if (members.size() > 1) {
            members.sort();
            tangles << members;
        }
    };
    for (const auto &[folder, arrows] : graph)
        if (!index.count(folder))
            visit(folder);
    return tangles;
}

// The shortest circle from the first folder of a tangle back to it, the
// first folder again at the end.
QStringList CircleIn(const IncludeGraph &graph, const QStringList &tangle)
{
    const QString start = tangle.first();
    std::map<QString, QString> cameFrom;
    QStringList queue{start};
    while (!queue.isEmpty()) {
        const QString at = queue.takeFirst();
        for (const auto &[to, why] : ArrowsFrom(graph, at)) {
            if (!tangle.contains(to) || cameFrom.count(to))
                continue;
            cameFrom[to] = at;
            if (to == start) {
                QStringList circle{start};
                for (QString p = at; p != start; p = cameFrom[p])
                    circle.prepend(p);
                circle.prepend(start);
                return circle;
            }
            queue << to;
        }
    }
    return {};
}

QList<QStringList> FindCircles(const IncludeGraph &graph)
{
    QList<QStringList> circles;
    for (const QStringList &tangle : FindTangles(graph))
        circles << CircleIn(graph, tangle);
    return circles;
}

// Each tangle, one circle of it and the include behind each of its arrows.
QString Describe(const IncludeGraph &graph)
{
    QString text;
    for (const QStringList &tangle : FindTangles(graph)) {
        const QStringList circle = CircleIn(graph, tangle);
        text += QString::number(tangle.size()) + QStringLiteral(" folders reach each other (") +
                tangle.join(QStringLiteral(", ")) + QStringLiteral("), for one:\n  ") +
                circle.join(QStringLiteral(" -> ")) + QLatin1Char('\n');
        for (int i = 0; i + 1 < circle.size(); ++i)
            text +=
                QStringLiteral("    ") + graph.at(circle[i]).at(circle[i + 1]) + QLatin1Char('\n');
    }
    return text;
}

// "a -> b -> a; c -> d -> c"
std::string Names(const QList<QStringList> &circles)
{
    QStringList names;
    for (const QStringList &circle : circles)
        names << circle.join(QStringLiteral(" -> "));
    return names.join(QStringLiteral("; ")).toStdString();
}

TEST(FolderIncludes, NoFolderOfTheProjectIncludesOneThatIncludesItBack)
{
    const QString root = qEnvironmentVariable("WZUNO_SOURCE_DIR");
    ASSERT_FALSE(root.isEmpty());
    const IncludeGraph graph = ReadIncludeGraph(root);
    ASSERT_FALSE(graph.empty()) << "no include read under " << root.toStdString();
    EXPECT_TRUE(FindTangles(graph).isEmpty()) << Describe(graph).toStdString();
}

TEST(FolderIncludes, EveryCircleIsFoundAndNothingElse)
{
    struct Case {
        const char *name;
        std::map<QString, QByteArray> files;
        QList<QStringList> circles;
    };
    const QList<Case> cases = {
        {"arrows one way",
         {{"a/x.cpp", "#include \"b/y.h\"\n"}, {"b/y.h", "#include \"c/z.h\""}},
         {}},
        {"two folders",
         {{"a/x.cpp", "#include \"b/y.h\""}, {"b/y.cpp", "  #  include \"a/x.h\""}},
         {{"a", "b", "a"}}},
        {"around three folders, one beside",
         {{"a/x.h", "#include \"b/y.h\""},
          {"b/y.cpp", "#include \"c/z.h\""},
          {"c/z.cpp", "#include \"a/x.h\""},
          {"d/w.cpp", "#include \"a/x.h\""}},
         {{"a", "b", "c", "a"}}},
        {"a folder inside another is a folder of its own",
         {{"a/x.cpp", "#include \"a/b/y.h\""}, {"a/b/y.cpp", "#include \"a/x.h\""}},
         {{"a", "a/b", "a"}}},
        {"two circles apart",
         {{"a/x.cpp", "#include \"b/y.h\""},
          {"b/y.cpp", "#include \"a/x.h\""},
          {"c/x.cpp", "#include \"d/y.h\""},
          {"d/y.cpp", "#include \"c/x.h\""}},
         {{"a", "b", "a"}, {"c", "d", "c"}}},
        {"tests, benchmarks, programs and build folders stand on top",
         {{"a/x.cpp",
           "#include \"tests/t.h\"\n#include \"bench/b.h\"\n#include \"programs/p/m.h\""},
          {"tests/t.cpp", "#include \"a/x.h\""},
          {"bench/b.cpp", "#include \"a/x.h\""},
          {"programs/p/m.cpp", "#include \"a/x.h\""},
          {"a/build/CMakeCache.txt", ""},
          {"a/build/g.cpp", "#include \"a/x.h\""},
          {"b/y.cpp", "#include \"a/build/g.h\""}},
         {}},
        {"own folder, system headers, folders that are not there and comments",
         {{"a/x.cpp", "#include \"a/x.h\"\n#include <b/y.h>\n#include \"x.h\"\n"
                      "// #include \"b/y.h\"\n#include \"q/y.h\""},
          {"b/y.cpp", "#include \"a/x.h\""}},
         {}},
    };
    for (const Case &c : cases) {
        wztest::TempFolder root;
        for (const auto &[name, text] : c.files)
            root.put(name, text);
        EXPECT_EQ(Names(FindCircles(ReadIncludeGraph(root.path().chopped(1)))), Names(c.circles))
            << c.name;
    }
}

TEST(FolderIncludes, TheMessageNamesAnIncludeOfEveryArrow)
{
    wztest::TempFolder root;
    root.put("a/x.h", "#include \"b/y.h\"");
    root.put("a/x.cpp", "#include \"b/y.h\"");
    root.put("b/y.cpp", "#include \"c/z.h\"\n#include \"a/x.h\"");
    root.put("c/z.cpp", "#include \"a/x.h\"");
    EXPECT_EQ(Describe(ReadIncludeGraph(root.path().chopped(1))),
              "3 folders reach each other (a, b, c), for one:\n"
              "  a -> b -> a\n"
              "    a/x.cpp includes \"b/y.h\"\n"
              "    b/y.cpp includes \"a/x.h\"\n");
}

} // namespace
