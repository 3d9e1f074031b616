// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws the blank transfer / cash deposit form ("polecenie przelewu / wpłata gotówkowa", two stubs
// on one A4 sheet) into a small palette PNG, assets/images/blankiet.png. The character cells come
// from the cell table the print layout reads, so the picture and the printed text cannot drift.

#include "core/pdf/form_geometry.h"

#include <QCommandLineParser>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QVector>
#include <QtEndian>
#include <array>
#include <cmath>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

namespace form = kwitomat::form;
namespace page = kwitomat::page;

// 300 dpi across 210 mm: fine enough for print, small enough to stay a light PDF background.
constexpr int kDefaultWidth = 2480;
constexpr int kMinimumWidth = 1654; // 200 dpi

// The inks of the printed form: white cells on a pale pink ground, pink-red rules, deeper red type.
constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kGround = 0xfffbe1e7;
constexpr QRgb kRule = 0xffe0506f;
constexpr QRgb kType = 0xffb71f45;

// Each stub is a pink panel; the gap between the panels carries the cutting line.
constexpr double kPanelLeft = 12;
constexpr double kPanelRight = 988;
constexpr double kPanelTop = 8;
constexpr double kPanelBottom = form::kStubPanelBottom;

// The upper part of every row is a pink strip holding its caption; the white cells fill the rest,
// which is where the print layout puts the characters.
double captionStrip(double rowHeight) {
    return rowHeight >= 40 ? 12.0 : 10.0;
}

// Palette: the four inks plus three steps of anti-aliasing between each type/rule ink and each
// background, so glyph edges stay smooth while the image keeps 16 colours (4 bits a pixel).
QVector<QRgb> formPalette() {
    QVector<QRgb> palette{kWhite, kGround, kRule, kType};
    for (QRgb ink : {kRule, kType}) {
        for (QRgb background : {kWhite, kGround}) {
            for (double a : {0.25, 0.5, 0.75}) {
                auto mix = [&](int f, int b) { return int(std::lround(f * a + b * (1 - a))); };
                palette.append(qRgb(mix(qRed(ink), qRed(background)),
                                    mix(qGreen(ink), qGreen(background)),
                                    mix(qBlue(ink), qBlue(background))));
            }
        }
    }
    return palette;
}

class FormPainter {
public:
    explicit FormPainter(QImage& image)
        : painter_(&image),
          // The image is stretched over the A4 page, where one template unit is kTemplateUnit
          // points; these are the exact pixel sizes of a unit in each direction.
          sx_(image.width() * form::kTemplateUnit / page::kWidth),
          sy_(image.height() * form::kTemplateUnit / page::kHeight),
          rule_(std::max(1, int(std::lround(1.2 * sx_))) | 1) {}

    [[nodiscard]] int px(double x) const { return int(std::lround(x * sx_)); }
    [[nodiscard]] int py(double y) const { return int(std::lround(y * sy_)); }

    void fill(double x0, double y0, double x1, double y1, QRgb colour) {
        painter_.fillRect(QRect(px(x0), py(y0), px(x1) - px(x0), py(y1) - py(y0)), QColor(colour));
    }

    // Rules are whole pixel columns or rows centred on the exact template position, so the test
    // and the printed text find them where the table says.
    void verticalRule(double x, double y0, double y1, QRgb colour = kRule) {
        painter_.fillRect(
            QRect(px(x) - rule_ / 2, py(y0) - rule_ / 2, rule_, py(y1) - py(y0) + rule_),
            QColor(colour));
    }
    void horizontalRule(double x0, double x1, double y, QRgb colour = kRule) {
        painter_.fillRect(
            QRect(px(x0) - rule_ / 2, py(y) - rule_ / 2, px(x1) - px(x0) + rule_, rule_),
            QColor(colour));
    }
    void frame(double x0, double y0, double x1, double y1) {
        fill(x0, y0, x1, y1, kWhite);
        horizontalRule(x0, x1, y0);
        horizontalRule(x0, x1, y1);
        verticalRule(x0, y0, y1);
        verticalRule(x1, y0, y1);
    }
    void dashedRule(double x0, double x1, double y, double dash, double gap) {
        const int dashes = int(std::ceil((x1 - x0) / (dash + gap)));
        for (int i = 0; i < dashes; ++i) {
            const double x = x0 + i * (dash + gap);
            fill(x, y - 0.5, std::min(x + dash, x1), y + 0.5, kRule);
        }
    }

    enum class Align { Left, Centre, Right };

    // Text with its baseline at y; size is the em height in template units.
    void text(const QString& s, double x, double baseline, double size, bool bold = false,
              QRgb colour = kType, Align align = Align::Left) {
        const QFont f = font(size, bold);
        const double width = QFontMetricsF(f).horizontalAdvance(s);
        double left = x * sx_;
        if (align == Align::Centre) {
            left -= width / 2;
        } else if (align == Align::Right) {
            left -= width;
        }
        painter_.setFont(f);
        painter_.setPen(QColor(colour));
        painter_.drawText(QPointF(left, baseline * sy_), s);
    }

    // Text turned a quarter to read from bottom to top, centred on (x, y), the baseline along x.
    void upwardText(const QString& s, double x, double y, double size, bool bold = false,
                    QRgb colour = kType) {
        const QFont f = font(size, bold);
        const QFontMetricsF metrics(f);
        painter_.save();
        painter_.translate(x * sx_, y * sy_);
        painter_.rotate(-90);
        painter_.setFont(f);
        painter_.setPen(QColor(colour));
        painter_.drawText(
            QPointF(-metrics.horizontalAdvance(s) / 2, (metrics.ascent() - metrics.descent()) / 2),
            s);
        painter_.restore();
    }

    void end() { painter_.end(); }

private:
    [[nodiscard]] QFont font(double size, bool bold) const {
        QFont f(u"DejaVu Sans"_s);
        f.setPixelSize(std::max(1, int(std::lround(size * sy_))));
        f.setBold(bold);
        f.setHintingPreference(QFont::PreferNoHinting);
        f.setStyleStrategy(QFont::PreferAntialias);
        return f;
    }

    QPainter painter_;
    double sx_;
    double sy_;
    int rule_;
};

void drawRow(FormPainter& p, const form::CellRow& row, double d) {
    const double top = row.y0 + d;
    const double cellsTop = top + captionStrip(row.h);
    const double bottom = top + row.h;
    const double right = row.x0 + row.cells * row.w;
    p.frame(row.x0, cellsTop, right, bottom);
    for (int i = 1; i < row.cells; ++i) {
        p.verticalRule(row.x0 + i * row.w, cellsTop, bottom);
    }
    p.text(QString::fromUtf8(row.caption), row.x0 + 1, cellsTop - 2.4, 7);
}

const form::CellRow& rowOf(form::RowValue value) {
    for (const auto& row : form::kCellRows) {
        if (row.value == value) {
            return row;
        }
    }
    std::abort();
}

void drawStub(FormPainter& p, double d, const QString& stubName) {
    p.fill(kPanelLeft, d + kPanelTop, kPanelRight, d + kPanelBottom, kGround);

    const auto& first = rowOf(form::RowValue::Odbiorca);
    const auto& last = rowOf(form::RowValue::Tytul2);
    const double cellsLeft = first.x0;
    const double cellsRight = first.x0 + first.cells * first.w;

    // Heading of the stub.
    p.text(u"POLECENIE PRZELEWU / WPŁATA GOTÓWKOWA"_s, cellsLeft, d + 44, 15, true);
    p.text(u"wypełnić pismem maszynowym, komputerowo lub ręcznie dużymi, drukowanymi literami"_s,
           cellsLeft, d + 66, 7);
    p.text(stubName, cellsRight, d + 44, 10, false, kType, FormPainter::Align::Right);

    // Left strip: the bank's stamp on acceptance.
    const double stampTop = first.y0 + d + captionStrip(first.h);
    const double stampBottom = last.y0 + d + last.h;
    p.frame(form::kStampLeft, stampTop, 150, stampBottom);
    p.text(u"pieczęć banku"_s, 25, stampTop - 2.4, 7);
    p.text(u"data przyjęcia"_s, 87, stampBottom - 6, 7, false, kType, FormPainter::Align::Centre);

    // Right strip: the stub's name, read from the side as on the printed form.
    p.upwardText(stubName.toUpper(), 905, (stampTop + stampBottom) / 2, 13, true, kRule);

    for (const auto& row : form::kCellRows) {
        drawRow(p, row, d);
    }

    // Kind of payment: two cells with W (cash deposit) and P (transfer) printed in them, one of
    // which whoever fills in the form crosses out; they sit just before the currency, with
    // their legend in the free space at the left.
    const auto& mark = form::kPaymentKindCells;
    const double markTop = mark.y0 + d + captionStrip(mark.h);
    const double markBottom = mark.y0 + d + mark.h;
    const double markLeft = mark.x0;
    const double markRight = markLeft + 2 * mark.w;
    p.frame(markLeft, markTop, markRight, markBottom);
    p.verticalRule(markLeft + mark.w, markTop, markBottom);
    const double letterBaseline = markBottom - 8;
    p.text(u"W"_s, markLeft + (form::kCashDepositCell + 0.5) * mark.w, letterBaseline, 15, true,
           kRule, FormPainter::Align::Centre);
    p.text(u"P"_s, markLeft + (form::kTransferCell + 0.5) * mark.w, letterBaseline, 15, true, kRule,
           FormPainter::Align::Centre);
    p.text(QString::fromUtf8(mark.caption), markLeft + 1, markTop - 2.4, 7);
    p.text(u"W – wpłata gotówkowa"_s, markLeft - 8, markTop + 10, 7, false, kType,
           FormPainter::Align::Right);
    p.text(u"P – polecenie przelewu"_s, markLeft - 8, markTop + 21, 7, false, kType,
           FormPainter::Align::Right);

    // Signature and fee boxes under the title.
    const double boxesTop = last.y0 + d + last.h + 16;
    const double boxesBottom = d + kPanelBottom - 8;
    p.frame(cellsLeft, boxesTop, 600, boxesBottom);
    p.text(u"Pieczęć, data i podpis(y) zleceniodawcy"_s, cellsLeft + 1, boxesTop - 2.4, 7);
    p.frame(620, boxesTop, cellsRight, boxesBottom);
    p.text(u"Opłata"_s, 621, boxesTop - 2.4, 7);
}

QImage drawForm(int width) {
    const int height = int(std::lround(width * page::kHeight / page::kWidth));
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kWhite);
    {
        FormPainter p(image);
        drawStub(p, form::kUpperStubOffset, u"odcinek dla banku"_s);
        drawStub(p, form::kLowerStubOffset, u"odcinek dla zleceniodawcy"_s);

        // Cutting line half way between the panels.
        const double cut = (kPanelBottom + form::kLowerStubOffset + kPanelTop) / 2;
        p.dashedRule(kPanelLeft, kPanelRight, cut, 8, 5);
        p.text(u"\u2702"_s, kPanelLeft + 2, cut + 4, 12, false, kRule);
        p.end();
    }
    return image;
}

// Maps every pixel to the nearest palette colour.
QImage quantise(const QImage& image, const QVector<QRgb>& palette) {
    QImage out(image.size(), QImage::Format_Indexed8);
    out.setColorTable(palette);
    QHash<QRgb, uchar> nearest;
    for (int y = 0; y < image.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* line = out.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = in[x] | 0xff000000;
            auto it = nearest.constFind(c);
            if (it == nearest.constEnd()) {
                int best = 0;
                long bestDistance = -1;
                for (int i = 0; i < palette.size(); ++i) {
                    const long dr = qRed(c) - qRed(palette[i]);
                    const long dg = qGreen(c) - qGreen(palette[i]);
                    const long db = qBlue(c) - qBlue(palette[i]);
                    const long distance = dr * dr + dg * dg + db * db;
                    if (bestDistance < 0 || distance < bestDistance) {
                        best = i;
                        bestDistance = distance;
                    }
                }
                it = nearest.insert(c, uchar(best));
            }
            line[x] = *it;
        }
    }
    return out;
}

quint32 crc32(const QByteArray& data) {
    static const auto table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    quint32 c = 0xffffffffU;
    for (char byte : data) {
        c = table[(c ^ quint8(byte)) & 0xff] ^ (c >> 8);
    }
    return c ^ 0xffffffffU;
}

void appendChunk(QByteArray& png, const char* type, const QByteArray& body) {
    QByteArray typed(type, 4);
    typed += body;
    std::array<char, 4> be{};
    qToBigEndian(quint32(body.size()), be.data());
    png.append(be.data(), be.size());
    png += typed;
    qToBigEndian(crc32(typed), be.data());
    png.append(be.data(), be.size());
}

// A palette PNG written by hand rather than by QImageWriter: 4 bits a pixel, no interlacing and
// no extra chunks, because the PDF writer copies the compressed pixel data into every document.
QByteArray encodePng(const QImage& indexed, int dotsPerMetre) {
    const int bits = indexed.colorCount() <= 16 ? 4 : 8;
    const int rowBytes = (indexed.width() * bits + 7) / 8;

    auto rows = [&](int filter) {
        QByteArray raw;
        raw.reserve(qsizetype(rowBytes + 1) * indexed.height());
        QByteArray previous(rowBytes, '\0');
        QByteArray current(rowBytes, '\0');
        for (int y = 0; y < indexed.height(); ++y) {
            const uchar* line = indexed.constScanLine(y);
            current.fill('\0');
            for (int x = 0; x < indexed.width(); ++x) {
                if (bits == 8) {
                    current[x] = char(line[x]);
                } else {
                    current[x / 2] = char(current[x / 2] | (line[x] << ((x % 2) != 0 ? 0 : 4)));
                }
            }
            raw.append(char(filter));
            for (int i = 0; i < rowBytes; ++i) {
                raw.append(filter == 2 ? char(current[i] - previous[i]) : current[i]);
            }
            previous = current;
        }
        return qCompress(raw, 9).mid(4); // drop Qt's length prefix, keep the zlib stream
    };
    QByteArray none = rows(0);
    QByteArray up = rows(2);
    const QByteArray& data = up.size() < none.size() ? up : none;

    QByteArray header(13, '\0');
    qToBigEndian(quint32(indexed.width()), header.data());
    qToBigEndian(quint32(indexed.height()), header.data() + 4);
    header[8] = char(bits);
    header[9] = 3; // palette
    QByteArray plte;
    for (QRgb c : indexed.colorTable()) {
        plte.append(char(qRed(c)));
        plte.append(char(qGreen(c)));
        plte.append(char(qBlue(c)));
    }
    QByteArray phys(9, '\0');
    qToBigEndian(quint32(dotsPerMetre), phys.data());
    qToBigEndian(quint32(dotsPerMetre), phys.data() + 4);
    phys[8] = 1; // metres

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "PLTE", plte);
    appendChunk(png, "pHYs", phys);
    appendChunk(png, "IDAT", data);
    appendChunk(png, "IEND", {});
    return png;
}

bool loadFonts(const QString& directory) {
    const auto load = [&](const QString& file) {
        const QString path = directory + u'/' + file;
        if (QFontDatabase::addApplicationFont(path) >= 0) {
            return true;
        }
        std::fprintf(stderr, "Cannot load the font %s (Debian package fonts-dejavu-core)\n",
                     qPrintable(path));
        return false;
    };
    return load(u"DejaVuSans.ttf"_s) && load(u"DejaVuSans-Bold.ttf"_s);
}

} // namespace

int main(int argc, char** argv) {
    // Draws off screen; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(u"Draws the blank transfer form into a palette PNG."_s);
    parser.addHelpOption();
    parser.addOption({{u"o"_s, u"output"_s},
                      u"PNG file to write."_s,
                      u"file"_s,
                      u"assets/images/blankiet.png"_s});
    parser.addOption({u"width"_s, u"Image width in pixels (at least 1654, 200 dpi)."_s, u"pixels"_s,
                      QString::number(kDefaultWidth)});
    parser.addOption({u"fonts"_s, u"Folder with DejaVuSans.ttf and DejaVuSans-Bold.ttf."_s,
                      u"folder"_s, u"/usr/share/fonts/truetype/dejavu"_s});
    parser.process(app);

    bool ok = false;
    const int width = parser.value(u"width"_s).toInt(&ok);
    if (!ok || width < kMinimumWidth || width > 10000) {
        std::fprintf(stderr, "The width must be a whole number from %d to 10000\n", kMinimumWidth);
        return 2;
    }
    if (!loadFonts(parser.value(u"fonts"_s))) {
        return 2;
    }

    const QImage indexed = quantise(drawForm(width), formPalette());
    const int dotsPerMetre = int(std::lround(width / (page::kWidth / 72 * 0.0254)));
    const QByteArray png = encodePng(indexed, dotsPerMetre);

    QSaveFile out(parser.value(u"output"_s));
    if (!out.open(QIODevice::WriteOnly) || out.write(png) != png.size() || !out.commit()) {
        std::fprintf(stderr, "Cannot write %s: %s\n", qPrintable(out.fileName()),
                     qPrintable(out.errorString()));
        return 1;
    }
    std::printf("%s: %d x %d px, %lld bytes\n", qPrintable(out.fileName()), width, indexed.height(),
                static_cast<long long>(png.size()));
    return 0;
}
