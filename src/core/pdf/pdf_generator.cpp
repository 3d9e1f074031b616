#include "core/pdf/pdf_generator.h"

#include "core/pdf/pdf_writer.h"
#include "core/pdf/print_layout.h"
#include "core/utils/error.h"

#include <QFile>
#include <QtGlobal>
#include <mutex>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

namespace {

struct Cache {
    std::mutex mutex;
    std::optional<PdfGenerator::Sources> sources;
    std::optional<PdfFont> font;
    std::optional<PdfImage> image;
    PdfGenerator::ReadCounts counts;
};

Cache& cache() {
    static Cache instance;
    return instance;
}

std::optional<QByteArray> readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return bytes;
}

// Called with the cache locked.
PdfFont loadFont(Cache& c, const PdfGenerator::Sources& sources) {
    if (c.font) {
        return *c.font;
    }
    for (const QString& path : sources.fonts) {
        ++c.counts.fontReads;
        const std::optional<QByteArray> bytes = readFile(path);
        if (!bytes) {
            continue;
        }
        // A damaged file is passed over like a missing one.
        try {
            c.font = PdfFont::fromTrueType(*bytes);
            return *c.font;
        } catch (const Error&) {
        }
    }
    throw Error(u"Nie można wczytać czcionki do wydruku."_s);
}

// Called with the cache locked.
PdfImage loadTemplate(Cache& c, const PdfGenerator::Sources& sources) {
    if (c.image) {
        return *c.image;
    }
    ++c.counts.templateReads;
    const std::optional<QByteArray> bytes = readFile(sources.templateImage);
    if (!bytes) {
        throw Error(u"Nie można wczytać obrazu formularza: "_s + sources.templateImage);
    }
    c.image = PdfImage::fromPng(*bytes);
    return *c.image;
}

} // namespace

PdfGenerator::Sources PdfGenerator::defaultSources() {
    Sources sources;
    sources.fonts = {u":/assets/fonts/courbd.ttf"_s, u":/assets/fonts/cour.ttf"_s};
#ifdef Q_OS_WIN
    sources.fonts << u"C:\\Windows\\Fonts\\courbd.ttf"_s << u"C:\\Windows\\Fonts\\cour.ttf"_s;
#endif
    sources.fonts << u":/assets/fonts/Roboto-Regular.ttf"_s;
    sources.templateImage = u":/assets/images/blankiet.png"_s;
    return sources;
}

QByteArray PdfGenerator::generate(const PrintJob& job) {
    const std::vector<GlyphBox> boxes = layoutPage(job);

    std::optional<PdfFont> font;
    std::optional<PdfImage> image;
    {
        Cache& c = cache();
        const std::lock_guard lock(c.mutex);
        const Sources sources = c.sources ? *c.sources : defaultSources();
        font = loadFont(c, sources);
        image = loadTemplate(c, sources);
    }
    return PdfWriter::write(boxes, *font, *image);
}

void PdfGenerator::setSources(const Sources& sources) {
    Cache& c = cache();
    const std::lock_guard lock(c.mutex);
    c.sources = sources;
    c.font.reset();
    c.image.reset();
}

void PdfGenerator::clearCache() {
    Cache& c = cache();
    const std::lock_guard lock(c.mutex);
    c.font.reset();
    c.image.reset();
}

PdfGenerator::ReadCounts PdfGenerator::readCounts() {
    Cache& c = cache();
    const std::lock_guard lock(c.mutex);
    return c.counts;
}

} // namespace kwitomat
