// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/pdf/pdf_generator.h"
#include "core/utils/error.h"
#include "pdf_test_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <thread>

using namespace Qt::Literals::StringLiterals;
using namespace kwitomat;

namespace {

// How often the generator has asked for a font file and for the form image.
struct ReadCounts {
    // Raised before the file is opened, so an attempt on a missing or damaged font counts as well.
    int fontReads = 0;
    int templateReads = 0;
};

// A generator reading copies of the assets in a temporary folder, which each test may remove,
// damage or restore; every read it makes is counted.
class GeneratorSources : public testing::Test {
public:
    // Also called from inside a test to start over: it rewrites all four files and replaces the
    // generator, but leaves `counts` as they are.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        restore(u"courbd.ttf"_s, u"assets/fonts/courbd.ttf"_s);
        restore(u"cour.ttf"_s, u"assets/fonts/cour.ttf"_s);
        restore(u"roboto.ttf"_s, u"assets/fonts/Roboto-Regular.ttf"_s);
        restore(u"blankiet.png"_s, u"assets/images/blankiet.png"_s);
        freshGenerator();
    }

    // A generator that has loaded nothing yet.
    void freshGenerator() {
        // The same string goes into the sources and into the reader below, which tells the form
        // image from a font by comparing paths. The lambda keeps its own copy, as this local is
        // gone by the time a read happens.
        const QString image = path(u"blankiet.png"_s);
        generator = std::make_unique<PdfGenerator>(
            PdfGenerator::Sources{
                {path(u"courbd.ttf"_s), path(u"cour.ttf"_s), path(u"roboto.ttf"_s)}, image},
            [this, image](const QString& file) {
                // The conditional yields one of the two counters itself, not a copy, so the
                // increment lands in `counts`. Every path other than the image counts as a font.
                ++(file == image ? counts.templateReads : counts.fontReads);
                return PdfGenerator::readFile(file);
            });
    }
    QByteArray generate(const PrintJob& job) { return generator->generate(job); }

    [[nodiscard]] QString path(const QString& name) const { return dir.filePath(name); }
    void restore(const QString& name, const QString& asset) {
        write(name, pdftest::readSourceFile(asset));
    }
    // Truncating matters when a short text replaces a whole font: without it the tail of the old
    // file would remain. The QFile closes, and so flushes, when it goes out of scope.
    void write(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        // A failed ASSERT leaves only this helper; the test that called it is marked as failed but
        // runs on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    void remove(const QString& name) const { QFile::remove(path(name)); }

    // An embedded subset is named with a tag and a plus sign before the font name, as in
    // "ABCDEF+LiberationMono", and only the part after the plus is returned. Without a plus,
    // find() gives npos, npos + 1 wraps to 0, and the whole name comes back.
    static std::string embeddedFontName(const QByteArray& pdf) {
        pdftest::ParsedPdf parsed(pdf);
        const std::string base = parsed.resource("/Font", "/F0").getKey("/BaseFont").getName();
        return base.substr(base.find('+') + 1);
    }

    QTemporaryDir dir;
    std::unique_ptr<PdfGenerator> generator;
    // Never reset, not even by freshGenerator(), so tests compare the difference from a copy taken
    // beforehand.
    ReadCounts counts;
};

TEST_F(GeneratorSources, LaterDocumentsReuseTheLoadedFontAndImage) {
    const ReadCounts before = counts;
    const QByteArray first = generate(pdftest::fullFormJob());
    const ReadCounts afterFirst = counts;
    // One read is enough because the first font in the list loads; a fallback would raise this
    // number.
    EXPECT_EQ(afterFirst.fontReads - before.fontReads, 1);
    EXPECT_EQ(afterFirst.templateReads - before.templateReads, 1);

    // Even with the files gone, the next documents come from what was loaded.
    remove(u"courbd.ttf"_s);
    remove(u"blankiet.png"_s);
    PrintJob other = pdftest::fullFormJob();
    other.odcinek = Odcinek::Dolny;
    EXPECT_NO_THROW(generate(other));
    // Compared byte for byte, so the output may depend on nothing but the job: no time stamp or
    // random identifier may enter the file, and the document made in between must leave no trace.
    EXPECT_EQ(generate(pdftest::fullFormJob()), first);
    const ReadCounts afterThird = counts;
    EXPECT_EQ(afterThird.fontReads, afterFirst.fontReads);
    EXPECT_EQ(afterThird.templateReads, afterFirst.templateReads);
}

TEST_F(GeneratorSources, FontFallsBackInOrderPastMissingAndDamagedFiles) {
    struct Case {
        const char* name;
        std::function<void(GeneratorSources&)> prepare;
        std::string font;
        // How many files are tried up to and including the one that loads: with the bold font
        // damaged and the regular one missing, the third attempt succeeds, which gives 3.
        int reads;
    };
    const Case cases[] = {
        {"first readable wins", [](GeneratorSources&) {}, "LiberationMono-Bold", 1},
        {"bold missing", [](GeneratorSources& t) { t.remove(u"courbd.ttf"_s); }, "LiberationMono",
         2},
        {"bold damaged, regular missing",
         [](GeneratorSources& t) {
             t.write(u"courbd.ttf"_s, "not a font");
             t.remove(u"cour.ttf"_s);
         },
         "Roboto-Regular", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the removals and damage of the previous case and drops the font its generator had
        // loaded; otherwise the next case would print with that font and read nothing.
        SetUp();
        c.prepare(*this);
        const int before = counts.fontReads;
        const QByteArray pdf = generate(pdftest::fullFormJob());
        EXPECT_EQ(embeddedFontName(pdf), c.font);
        EXPECT_EQ(counts.fontReads - before, c.reads);
    }
}

TEST_F(GeneratorSources, MissingFontsFailAndLeaveNothingCached) {
    // All three candidates have to go, since any one left over would be used instead of failing.
    for (const QString& name : {u"courbd.ttf"_s, u"cour.ttf"_s, u"roboto.ttf"_s}) {
        remove(name);
    }
    const ReadCounts before = counts;
    try {
        generate(pdftest::fullFormJob());
        ADD_FAILURE() << "generated without a font";
    } catch (const Error& e) {
        EXPECT_TRUE(e.text().contains(u"czcionki"_s)) << e.what();
    }
    // The image is not read when the font has already failed.
    EXPECT_EQ(counts.templateReads, before.templateReads);

    // The next document starts again from the top of the list.
    restore(u"cour.ttf"_s, u"assets/fonts/cour.ttf"_s);
    // The same generator is used on purpose. It has to find the restored second font, so neither
    // the failure nor a position in the list may have been remembered.
    EXPECT_EQ(embeddedFontName(generate(pdftest::fullFormJob())), "LiberationMono");
}

TEST_F(GeneratorSources, MissingOrDamagedImageFailsUntilItIsBack) {
    const QByteArray png = pdftest::readSourceFile(u"assets/images/blankiet.png"_s);
    // Whole chunks around pixel data that does not inflate: only reading it all finds that.
    const QByteArray valid = pdftest::encodePng({2, 2, 0, 8, {{1, 2}, {3, 4}}, {}});
    // The 13 bytes of IHDR data start at offset 16, after the 8-byte signature, the 4-byte length
    // and the 4-byte chunk type. The header is therefore a correct one for a 2x2 grey image, and
    // only the compressed data is bad.
    const QByteArray damagedPixels = pdftest::pngFromChunks(
        {{"IHDR", valid.mid(16, 13)}, {"IDAT", QByteArray("\x78\x9c garbage")}, {"IEND", {}}});
    // The empty entry stands for a missing file: the loop removes the image for it and writes the
    // bytes of the others.
    const QByteArray broken[] = {QByteArray(), png.left(png.size() / 2), "not an image",
                                 damagedPixels};
    for (const QByteArray& bytes : broken) {
        if (bytes.isEmpty()) {
            remove(u"blankiet.png"_s);
        } else {
            write(u"blankiet.png"_s, bytes);
        }
        try {
            generate(pdftest::fullFormJob());
            ADD_FAILURE() << "generated without the form image";
        } catch (const Error& e) {
            // The message has to speak of the form, which tells this failure from a font that
            // could not be loaded.
            EXPECT_TRUE(e.text().contains(u"formularza"_s)) << e.what();
        }
    }
    const int readsBefore = counts.templateReads;
    write(u"blankiet.png"_s, png);
    EXPECT_NO_THROW(generate(pdftest::fullFormJob()));
    // One more read, and a successful one, shows that the four failures before it left nothing
    // behind that would be served again.
    EXPECT_EQ(counts.templateReads, readsBefore + 1);
}

TEST_F(GeneratorSources, ConcurrentDocumentsAreIdentical) {
    // Sized before any thread starts, so the elements never move and each thread can write to its
    // own one through a reference.
    std::vector<QByteArray> results(4);
    std::vector<std::thread> threads;
    for (auto& result : results) {
        // SetUp() left a generator that has loaded nothing, so the threads also compete for the
        // first load of the font and the image.
        threads.emplace_back([this, &result] { result = generate(pdftest::fullFormJob()); });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    for (const QByteArray& r : results) {
        EXPECT_EQ(r, results[0]);
    }
    // Four empty results would also be equal to each other, so the comparison alone proves too
    // little.
    EXPECT_FALSE(results[0].isEmpty());
}

TEST(PdfGenerator, BundledAssetsAreCompiledIn) {
    const QByteArray pdf = PdfGenerator().generate(pdftest::fullFormJob());
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    pdftest::ParsedPdf parsed(pdf);
    const std::string base = parsed.resource("/Font", "/F0").getKey("/BaseFont").getName();
    // The plus sign is part of the search: the font must be embedded as a tagged subset, and it
    // must be the bold one rather than a fallback.
    EXPECT_NE(base.find("+LiberationMono-Bold"), std::string::npos) << base;
}

// Every run takes the built-in form's pixel data unread, so here it is read in full once.
TEST(PdfGenerator, BuiltInFormPassesTheFullPixelCheck) {
    const std::optional<QByteArray> png = PdfGenerator::readFile(PdfGenerator::builtInForm());
    ASSERT_TRUE(png.has_value());
    // Ties the check to the asset in the source tree, so a build holding other bytes fails here
    // even if they form a valid image.
    EXPECT_EQ(*png, pdftest::readSourceFile(u"assets/images/blankiet.png"_s));
    EXPECT_NO_THROW(PdfImage::fromPng(*png, PdfImage::PixelCheck::inflated));
}

} // namespace
