// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

// Writing whole files: nothing short, nothing replaced in silence, and every failure named.
#include "core/utils/error.h"
#include "core/utils/whole_file.h"
#include "features/payees/data/payee_repository.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <array>
#include <csignal>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using kwitomat::Error;
using kwitomat::PayeeModel;
using kwitomat::PayeeRepository;
using kwitomat::removeStaleTemporaryFiles;
using kwitomat::writeNewFile;
using kwitomat::writeWholeFile;

namespace {

// The sizes that matter: well inside QSaveFile's 16 kB buffer, at its edge, and past it.
constexpr std::array<qsizetype, 3> kSizes{1024, 16 * 1024, 100 * 1024};

QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QStringList entries(const QString& dir) {
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

QString errorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const Error& e) {
        return e.text();
    }
    return {};
}

// A small tmpfs of its own, mounted over a temporary folder: a disk that really fills up. Only
// root may mount one; elsewhere the tests that need it are skipped and the file-size limit
// below covers the same fault.
class SmallDisk : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "mounting a small tmpfs needs root";
        }
        m_disk = m_dir.path() + u"/dysk"_s;
        ASSERT_TRUE(QDir().mkpath(m_disk));
        if (::mount("tmpfs", QFile::encodeName(m_disk).constData(), "tmpfs", 0, "size=64k") != 0) {
            GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
        }
        m_mounted = true;
    }
    void TearDown() override {
        if (m_mounted) {
            ::umount2(QFile::encodeName(m_disk).constData(), MNT_DETACH);
        }
    }
    QString disk(const QString& name) const { return m_disk + u'/' + name; }
    // Takes every free block, so that the next write finds none.
    void fill() {
        QFile filler(disk(u"wypelnienie"_s));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
        // The last partial block too.
        while (filler.write("f", 1) == 1) {
        }
    }
    void remount(const char* options) {
        ASSERT_EQ(
            ::mount("tmpfs", QFile::encodeName(m_disk).constData(), "tmpfs", MS_REMOUNT, options),
            0)
            << std::strerror(errno);
    }

    QTemporaryDir m_dir;
    QString m_disk;
    bool m_mounted = false;
};

TEST_F(SmallDisk, AFullDiskKeepsTheOldFileAndSaysSoInPolish) {
    const QString target = disk(u"baza_adresowa.json"_s);
    writeBytes(target, "{\"STARY\":{}}");
    ASSERT_NO_FATAL_FAILURE(fill());
    for (const qsizetype size : kSizes) {
        SCOPED_TRACE(size);
        const QString error = errorOf([&] { writeWholeFile(target, QByteArray(size, 'x')); });
        EXPECT_EQ(error, u"Brak miejsca na dysku: "_s + target);
        EXPECT_EQ(readBytes(target), "{\"STARY\":{}}");
        EXPECT_EQ(entries(m_disk), (QStringList{u"baza_adresowa.json"_s, u"wypelnienie"_s}))
            << "a temporary copy was left behind";

        const QString newFile = errorOf([&] {
            (void)writeNewFile(m_disk, u"Kwitomat_2026-12-17_1405"_s, u".pdf"_s,
                               QByteArray(size, 'x'));
        });
        EXPECT_EQ(newFile, u"Brak miejsca na dysku: "_s + disk(u"Kwitomat_2026-12-17_1405.pdf"_s));
        EXPECT_EQ(entries(m_disk), (QStringList{u"baza_adresowa.json"_s, u"wypelnienie"_s}));
    }
}

// The book of twenty payees on a full disk: the save fails with the cause, the file keeps the
// book, and the next start still reads it.
TEST_F(SmallDisk, ABookSavedOnAFullDiskStaysWholeAndTheSaveFails) {
    PayeeRepository repo([this] { return m_disk; });
    for (int i = 0; i < 20; ++i) {
        repo.save({u"ODBIORCA %1"_s.arg(i), u"Spółdzielnia Mieszkaniowa nr %1"_s.arg(i),
                   u"ul. Polna %1"_s.arg(i), u"61109010140000071219812874"_s, u"1250,00"_s,
                   u"Czynsz"_s, u"lokal %1"_s.arg(i)});
    }
    const QByteArray before = readBytes(repo.filePath());
    ASSERT_NO_FATAL_FAILURE(fill());

    const QString error = errorOf([&] { repo.save({u"NOWY"_s, {}, {}, {}, {}, {}, {}}); });
    EXPECT_EQ(error, u"Brak miejsca na dysku: "_s + repo.filePath());
    EXPECT_EQ(readBytes(repo.filePath()), before);
    EXPECT_EQ(PayeeRepository([this] { return m_disk; }).loadAll().size(), 20);
}

TEST_F(SmallDisk, AReadOnlyDiskIsNamedAsMissingPermission) {
    const QString target = disk(u"eksport.csv"_s);
    writeBytes(target, "stary");
    ASSERT_NO_FATAL_FAILURE(remount("ro,size=64k"));
    EXPECT_TRUE(
        errorOf([&] { writeWholeFile(target, "nowy"); }).startsWith(u"Brak uprawnień do zapisu"_s));
    EXPECT_TRUE(errorOf([&] {
                    (void)writeNewFile(m_disk, u"Kwitomat"_s, u".pdf"_s, "nowy");
                }).startsWith(u"Brak uprawnień do zapisu"_s));
    EXPECT_EQ(readBytes(target), "stary");
}

// Without root: the file-size limit stops the write of the child the same way at any size;
// the child ignores SIGXFSZ, as the application would see only the failed write.
TEST(WholeFile, AWriteStoppedByTheFileSizeLimitKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString target = dir.filePath(u"baza_adresowa.json"_s);
    writeBytes(target, "stary");
    for (const qsizetype size : kSizes) {
        SCOPED_TRACE(size);
        std::array<int, 2> channel{};
        ASSERT_EQ(::pipe(channel.data()), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(channel[0]);
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{.rlim_cur = static_cast<rlim_t>(size / 2),
                               .rlim_max = static_cast<rlim_t>(size / 2)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            const QByteArray error =
                errorOf([&] { writeWholeFile(target, QByteArray(size, 'x')); }).toUtf8();
            (void)!::write(channel[1], error.constData(), static_cast<size_t>(error.size()));
            ::_exit(0);
        }
        ::close(channel[1]);
        QByteArray said;
        std::array<char, 512> chunk{};
        for (ssize_t n = 0; (n = ::read(channel[0], chunk.data(), chunk.size())) > 0;) {
            said.append(chunk.data(), n);
        }
        ::close(channel[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_EQ(QString::fromUtf8(said), u"Plik jest za duży dla tego dysku: "_s + target);
        EXPECT_EQ(readBytes(target), "stary");
        EXPECT_EQ(entries(dir.path()), QStringList{u"baza_adresowa.json"_s});
    }
}

TEST(WholeFile, FailuresNameTheirCauseInPolishAndNeverInEnglish) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.filePath(u"folder"_s)));
    const QString errors[] = {
        errorOf([&] { writeWholeFile(dir.filePath(u"folder"_s), "x"); }),
        errorOf([&] { writeWholeFile(dir.filePath(u"brak/plik.csv"_s), "x"); }),
        errorOf([&] { (void)writeNewFile(dir.filePath(u"brak"_s), u"K"_s, u".pdf"_s, "x"); }),
        errorOf([&] { writeWholeFile(dir.filePath(QString(300, u'a')), "x"); }),
    };
    EXPECT_EQ(errors[0], u"W miejscu pliku jest folder: "_s + dir.filePath(u"folder"_s));
    EXPECT_EQ(errors[1], u"Folder pliku nie istnieje: "_s + dir.filePath(u"brak/plik.csv"_s));
    EXPECT_EQ(errors[2], u"Folder pliku nie istnieje: "_s + dir.filePath(u"brak/K.pdf"_s));
    EXPECT_TRUE(errors[3].startsWith(u"Nazwa pliku jest za długa: "_s)) << errors[3].toStdString();
    // Every error number the system knows reads as Polish text.
    for (int error = 1; error < 134; ++error) {
        const QString text = kwitomat::writeFailure(error, u"/x"_s);
        EXPECT_FALSE(text.contains(u"Unknown"_s) || text.contains(u"error"_s) ||
                     text.contains(u"canceled"_s))
            << text.toStdString();
    }
}

TEST(WholeFile, ReplacesTheOldContentWhole) {
    QTemporaryDir dir;
    const QString target = dir.filePath(u"eksport.csv"_s);
    writeBytes(target, QByteArray(100 * 1024, 'o'));
    for (const qsizetype size : kSizes) {
        const QByteArray bytes(size, 'n');
        writeWholeFile(target, bytes);
        EXPECT_EQ(readBytes(target), bytes);
    }
    EXPECT_EQ(entries(dir.path()), QStringList{u"eksport.csv"_s});
}

// Documents of one minute: each keeps its own file, numbered in the order they were written,
// whatever already holds a name (another window's file, a link that points anywhere).
TEST(NewFile, ANameThatIsTakenGetsTheNextNumberAndNothingIsReplaced) {
    QTemporaryDir dir;
    const QString stem = u"Kwitomat_2026-12-17_1405"_s;
    EXPECT_EQ(writeNewFile(dir.path(), stem, u".pdf"_s, "pierwszy"),
              dir.filePath(stem + u".pdf"_s));
    EXPECT_EQ(writeNewFile(dir.path(), stem, u".pdf"_s, "drugi"), dir.filePath(stem + u"_2.pdf"_s));
    // Taken by someone else between our writes: a plain file and a link to elsewhere.
    writeBytes(dir.filePath(stem + u"_3.pdf"_s), "cudzy");
    ASSERT_TRUE(
        QFile::link(dir.filePath(u"gdzie-indziej.txt"_s), dir.filePath(stem + u"_4.pdf"_s)));
    EXPECT_EQ(writeNewFile(dir.path(), stem, u".pdf"_s, "trzeci"),
              dir.filePath(stem + u"_5.pdf"_s));

    EXPECT_EQ(readBytes(dir.filePath(stem + u".pdf"_s)), "pierwszy");
    EXPECT_EQ(readBytes(dir.filePath(stem + u"_2.pdf"_s)), "drugi");
    EXPECT_EQ(readBytes(dir.filePath(stem + u"_3.pdf"_s)), "cudzy");
    EXPECT_FALSE(QFile::exists(dir.filePath(u"gdzie-indziej.txt"_s))) << "the link was followed";
    EXPECT_EQ(readBytes(dir.filePath(stem + u"_5.pdf"_s)), "trzeci");
    EXPECT_EQ(entries(dir.path()).size(), 5) << "no temporary file stays";
}

// Two windows saving in the same minute at the same moment: every document gets a name of its
// own, and every file holds the document that got it.
TEST(NewFile, WritersRacingForOneNameEachGetTheirOwnFile) {
    QTemporaryDir dir;
    constexpr int kWriters = 4;
    constexpr int kEach = 25;
    std::vector<QStringList> paths(kWriters);
    std::vector<std::unique_ptr<QThread>> threads;
    for (int w = 0; w < kWriters; ++w) {
        threads.emplace_back(QThread::create([&, w] {
            for (int i = 0; i < kEach; ++i) {
                paths[w] << writeNewFile(dir.path(), u"Kwitomat_2026-12-17_1405"_s, u".pdf"_s,
                                         u"%1/%2"_s.arg(w).arg(i).toUtf8());
            }
        }));
        threads.back()->start();
    }
    for (auto& thread : threads) {
        ASSERT_TRUE(thread->wait(60000));
    }
    QSet<QString> all;
    for (int w = 0; w < kWriters; ++w) {
        ASSERT_EQ(paths[w].size(), kEach);
        for (int i = 0; i < kEach; ++i) {
            all.insert(paths[w][i]);
            EXPECT_EQ(readBytes(paths[w][i]), u"%1/%2"_s.arg(w).arg(i).toUtf8());
        }
    }
    EXPECT_EQ(all.size(), kWriters * kEach);
    EXPECT_EQ(entries(dir.path()).size(), kWriters * kEach);
}

// What a killed write leaves goes at the next start: only our own temporary names, and only
// once they are old enough that no other window can still be writing them.
TEST(NewFile, StaleTemporaryCopiesOfOurOwnAreRemovedAndNothingElse) {
    QTemporaryDir dir;
    const QDateTime old = QDateTime::currentDateTime().addSecs(-300);
    const QStringList names = {
        u"baza_adresowa.json.Ab3xYz"_s, // the book's, left by QSaveFile
        u"Kwitomat_2026-12-17_1405.pdf.qWeRt1"_s,
        u".kwitomat-zapis-k2L9mQ"_s,   // a new document's
        u"baza_adresowa.json"_s,       // the book itself
        u"baza_adresowa.json.kopia"_s, // the user's own copy
        u"notatki.txt.Ab3xYz"_s,       // someone else's temporary file
        u"Kwitomat_2026-12-17_1405.pdf"_s,
    };
    for (const QString& name : names) {
        writeBytes(dir.filePath(name), "x");
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    writeBytes(dir.filePath(u"baza_adresowa.json.mLodY1"_s), "x"); // being written right now

    const QStringList removed =
        removeStaleTemporaryFiles(dir.path(), {u"baza_adresowa.json"_s, u"Kwitomat_*.pdf"_s});
    EXPECT_EQ(QSet<QString>(removed.begin(), removed.end()),
              (QSet<QString>{names[0], names[1], names[2]}));
    const QStringList left = entries(dir.path());
    EXPECT_EQ(
        QSet<QString>(left.begin(), left.end()),
        (QSet<QString>{names[3], names[4], names[5], names[6], u"baza_adresowa.json.mLodY1"_s}));
}

} // namespace
