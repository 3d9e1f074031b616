#pragma once

#include "core/pdf/print_job.h"

#include <QByteArray>
#include <QStringList>

namespace kwitomat {

// Turns a print job into the bytes of a one-page PDF: the blank form with the job's values in
// its cells. The print font and the blank-form image are read on the first document and kept
// for the rest of the run; a failed read keeps nothing, so the next document tries again.
class PdfGenerator {
public:
    // Throws Error when no print font can be read, or the form image is missing or damaged.
    static QByteArray generate(const PrintJob& job);

    // Where the print font (first readable TrueType file wins) and the form image come from.
    struct Sources {
        QStringList fonts;
        QString templateImage;
    };
    static Sources defaultSources();

    // Lets tests use other files; also forgets what was loaded.
    static void setSources(const Sources& sources);
    // Forgets the loaded font and image, so the next document reads them again.
    static void clearCache();

    // How often a font file and the form image have been read since the start of the run.
    struct ReadCounts {
        int fontReads = 0;
        int templateReads = 0;
    };
    static ReadCounts readCounts();
};

} // namespace kwitomat
