// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/qr/qr_matrix.h"
#include "features/payees/data/payee_repository.h"
#include "features/payees/domain/payee_notifier.h"
#include "features/settings/data/settings_repository.h"
#include "features/settings/domain/history_list_notifier.h"
#include "features/settings/domain/settings_notifier.h"
#include "features/transfer/domain/bill_reader.h"
#include "features/transfer/domain/transfer_notifier.h"
#include "features/transfer/presentation/invoice_import_controller.h"
#include "features/transfer/presentation/transfer_form_controller.h"
#include "support/qt_printers.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

using namespace kwitomat;
using namespace Qt::Literals::StringLiterals;

namespace {

// Drives an InvoiceImportController and its BillReader with e-invoice files, generated QR pictures
// and clipboard data, and checks what is shown, what is refused and what reaches the transfer
// form. The tests share a fixture that wires real holders over a temporary folder. A reading is
// answered later from the event loop, so a test starts one, waits until the importer has found a
// bill or the notice board has posted a message, and only then looks at the result. Nothing enters
// the form before confirm(). Some tests call the reader directly to pin down which callback is
// answered after a replacement, a cancel or a failed start.
QString fixture(const char* name) {
    return QStringLiteral(KWITOMAT_SOURCE_DIR "/tests/core/invoice/ksef/") + QLatin1String(name);
}

// A bill's payment code as a screenshot holds it: black modules on white, four pixels each.
QImage codePicture(const QByteArray& payload) {
    // sizeWithQuietZone() counts the light margin on both sides while size() counts only the
    // modules, so the drawing below shifts each module by kQuietZone. Without the shift the code
    // would sit in the corner of the picture with no margin on two sides.
    const QrMatrix matrix = QrMatrix::encode(payload);
    constexpr int kModule = 4;
    QImage image(matrix.sizeWithQuietZone() * kModule, matrix.sizeWithQuietZone() * kModule,
                 QImage::Format_RGB32);
    // A QImage made from a size holds undefined pixels. The fill supplies the margin and the light
    // modules, as the loop paints only the dark ones.
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int y = 0; y < matrix.size(); ++y) {
        for (int x = 0; x < matrix.size(); ++x) {
            if (matrix.isDark(x, y)) {
                painter.fillRect((x + QrMatrix::kQuietZone) * kModule,
                                 (y + QrMatrix::kQuietZone) * kModule, kModule, kModule, Qt::black);
            }
        }
    }
    return image;
}

// One posted notice as the tests need it: the integer that NoticeBoard::posted carries between the
// text and the error flag is dropped.
struct Notification {
    QString text;
    bool isError;
};

// The form page's controllers over the holders of one run, in a throwaway folder; the reader
// uses the scanner program the build made.
class InvoiceImport : public ::testing::Test {
protected:
    void SetUp() override {
        // A process may hold only one application object, so the first test to run creates it and
        // later ones find it. QGuiApplication keeps references to argc and argv, which is why
        // these are static and not locals of SetUp().
        if (QCoreApplication::instance() == nullptr) {
            static int argc = 1;
            static char name[] = "kwitomat_presentation_tests";
            static char* argv[] = {name, nullptr};
            new QGuiApplication(argc, argv); // lives until the process ends
        }
        payees.loadAll();
        settings.load();
        importer.setForm(&form);
        importer.setPayeeNotifier(&payees);
        importer.setBillReader(&reader);
        importer.setNotices(&board);
        // The lambda is connected without a context object, so the connection lasts as long as the
        // board. The board and the list it fills belong to the same fixture, and notices pile up
        // in notes until a test clears them.
        QObject::connect(&board, &kwitomat::NoticeBoard::posted,
                         [this](const QString& text, int, bool isError) {
                             notes.append({text, isError});
                         });
    }

    // Reads the file and waits until the reading has been answered.
    void open(const QString& path) {
        // The count is taken before the reading starts, so a notice left from an earlier step
        // cannot end the wait. With two old notices, for example, the wait needs a third one or a
        // found bill.
        const qsizetype before = notes.size();
        importer.openFile(QUrl::fromLocalFile(path));
        waitForAnswer(before);
    }
    // ASSERT_TRUE leaves only this helper, not the test that called it, so tests still check
    // hasFound() or the notices themselves. The wait runs the event loop, which the answer needs
    // in order to arrive. It also ends on hasFound(), so a second reading in one test relies on
    // the importer dropping the earlier result when the new one starts.
    void waitForAnswer(qsizetype notesBefore) {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return importer.hasFound() || notes.size() > notesBefore; }, 20000));
    }

    // Finds the row by its visible Polish label. The fallback text makes a missing row fail a
    // comparison in its own way, so it is not mistaken for a row whose value is blank.
    QString value(const QString& label) const {
        for (const InvoiceValueRow& row : importer.values()) {
            if (row.label == label) {
                return row.value;
            }
        }
        return u"(no row)"_s;
    }
    QString source(const QString& label) const {
        for (const InvoiceValueRow& row : importer.values()) {
            if (row.label == label) {
                return row.source;
            }
        }
        return u"(no row)"_s;
    }

    // The order of these members matters: each is built from those above it and destroyed before
    // them. The folder comes first, so it is removed only after the settings database and the
    // payee repository in it are gone, and the form and importer go before the holders they point
    // to.
    QTemporaryDir dir;
    SettingsRepository settingsRepo{dir.filePath(u"settings.sqlite"_s)};
    SettingsNotifier settings{settingsRepo};
    PayeeRepository payeeRepo{[this] { return dir.path(); }};
    PayeeNotifier payees{payeeRepo};
    HistoryListNotifier history{settings, settingsRepo};
    TransferNotifier transfer;
    TransferFormController form{&transfer, &settings, &payees, &history};
    BillReader reader{QStringLiteral(KWITOMAT_SCANNER)};
    kwitomat::NoticeBoard board;
    InvoiceImportController importer;
    QList<Notification> notes;
};

TEST_F(InvoiceImport, AnInvoiceIsShownWithWhereEachValueCameFromBeforeAnythingIsFilled) {
    // The spy sits on the transfer state and not on the importer, so an edit by whatever route
    // would be counted.
    QSignalSpy edits(&transfer, &TransferNotifier::stateChanged);
    open(fixture("fa3_partly_paid.xml"));
    ASSERT_TRUE(importer.hasFound());
    EXPECT_EQ(edits.count(), 0) << "nothing reaches the form before the confirmation";
    EXPECT_EQ(importer.sourceText(), u"e-faktura KSeF · fa3_partly_paid.xml"_s);

    EXPECT_EQ(value(u"Odbiorca"_s), u"Wodociągi Miejskie Sp. z o.o."_s);
    EXPECT_EQ(source(u"Odbiorca"_s), u"nazwa: sprzedawca"_s);
    EXPECT_EQ(value(u"Nr konta"_s), u"6110 9010 1400 0007 1219 8128 74"_s);
    EXPECT_EQ(source(u"Nr konta"_s), u"rachunek sprzedawcy"_s);
    // The invoice is partly paid, so the amount offered is what remains to be paid, and the source
    // text has to say so.
    EXPECT_EQ(value(u"Kwota"_s), u"849,50"_s);
    EXPECT_EQ(source(u"Kwota"_s), u"pozostało do zapłaty"_s);
    EXPECT_EQ(value(u"Tytułem"_s), u"Faktura FV/2026/05/0001"_s);
    EXPECT_EQ(value(u"NIP odbiorcy"_s), u"5260250274"_s);
    EXPECT_EQ(value(u"Termin płatności"_s), u"24.05.2026"_s);
    EXPECT_EQ(value(u"Numer faktury"_s), u"FV/2026/05/0001"_s);
    // A partial payment produces a note but does not lock the confirmation, unlike the fully paid
    // invoice tested further down.
    ASSERT_EQ(importer.notes().size(), 1);
    EXPECT_TRUE(importer.notes().first().startsWith(u"Faktura jest częściowo zapłacona"_s));
    EXPECT_FALSE(importer.needsPaidConfirmation());
    EXPECT_TRUE(importer.canConfirm());
}

TEST_F(InvoiceImport, ConfirmingFillsTheFormThroughTheEditsOfTyping) {
    // Both edits prepare opposite outcomes: the typed name must be replaced by the invoice's,
    // while the chosen stub must survive, since an invoice says nothing about it.
    form.editOdbiorca(u"ktoś wpisany"_s);
    form.chooseOdcinek(Odcinek::Dolny);
    QSignalSpy filled(&importer, &InvoiceImportController::filled);
    open(fixture("fa3_partly_paid.xml"));
    ASSERT_TRUE(importer.confirm());

    const TransferFormState f = form.form();
    // The name takes both rows, cut between words where the first row's cells end.
    EXPECT_EQ(f.odbiorca(), u"Wodociągi Miejskie Sp. z"_s);
    // The full name has 29 characters. The first row takes the 24 of "Wodociągi Miejskie Sp. z"
    // and the remaining "o.o." moves here, without the space at which the name was cut.
    EXPECT_EQ(f.odbiorcaCd(), u"o.o."_s);
    EXPECT_EQ(f.konto(), u"6110 9010 1400 0007 1219 8128 74"_s) << "grouped as a typed one";
    EXPECT_EQ(f.waluta(), u"PLN"_s);
    EXPECT_EQ(f.kwota(), u"849,50"_s);
    // The title is the word "Faktura" and the invoice number, 23 characters together, so one row
    // holds it.
    EXPECT_EQ(f.tytul1(), u"Faktura FV/2026/05/0001"_s);
    EXPECT_EQ(f.tytul2(), u""_s);
    EXPECT_EQ(f.nip(), u"5260250274"_s);
    EXPECT_EQ(f.odcinek(), Odcinek::Dolny) << "the stub choice is the user's";
    // The fill makes several edits but is announced once, after which the found bill is used up
    // and cannot be confirmed a second time.
    EXPECT_EQ(filled.count(), 1);
    EXPECT_FALSE(importer.hasFound());
    // The fill passes the form's own checks: the preview opens.
    QSignalSpy preview(&form, &TransferFormController::previewRequested);
    form.validateAndProceed();
    EXPECT_EQ(preview.count(), 1);
}

TEST_F(InvoiceImport, CancellingLeavesTheFormAsItWas) {
    form.editOdbiorca(u"Jan"_s);
    form.editKwota(u"10"_s);
    // Taken after the two edits, so it is the state the user would expect back. The later check
    // asks for the same state object and not just for equal fields, which is the stricter test.
    const TransferFormState before = form.form();
    open(fixture("fa3_normal.xml"));
    ASSERT_TRUE(importer.hasFound());
    importer.cancel();
    EXPECT_FALSE(importer.hasFound());
    EXPECT_FALSE(importer.confirm()) << "nothing left to confirm";
    EXPECT_TRUE(form.form().isSameInstance(before));
}

// A paid invoice is shown with its note, and fills the form only once the user said so.
TEST_F(InvoiceImport, APaidInvoiceWaitsForTheUsersConfirmation) {
    const TransferFormState before = form.form();
    open(fixture("fa3_paid.xml"));
    ASSERT_TRUE(importer.hasFound());
    EXPECT_TRUE(importer.needsPaidConfirmation());
    EXPECT_TRUE(importer.notes().contains(u"Faktura jest oznaczona jako zapłacona"_s));
    // The lock is tested twice, because confirm() must refuse by itself and not rely on a disabled
    // button. Only setPaidConfirmed(true) opens it.
    EXPECT_FALSE(importer.canConfirm());
    EXPECT_FALSE(importer.confirm());
    EXPECT_TRUE(form.form().isSameInstance(before));
    importer.setPaidConfirmed(true);
    EXPECT_TRUE(importer.confirm());
    EXPECT_FALSE(form.form().kwota().isEmpty());
}

TEST_F(InvoiceImport, SeveralAccountsAreOfferedTheFactorsFirstAndTheChoiceIsFilled) {
    open(fixture("fa3_factor.xml"));
    ASSERT_TRUE(importer.hasFound());
    const QStringList factorBill = importer.accounts();
    // The size check protects first() below, and leaves open how many accounts the fixture lists
    // beyond the factor's and one other.
    ASSERT_GE(factorBill.size(), 2);
    EXPECT_TRUE(factorBill.first().endsWith(u"(rachunek faktora)"_s));
    // Index 0 is chosen without the user doing anything, so the factor's account has to be first
    // in the list. The payee's name follows the factor too, so name and account belong to the same
    // party.
    EXPECT_EQ(importer.accountIndex(), 0);
    EXPECT_EQ(source(u"Nr konta"_s), u"rachunek faktora"_s);
    EXPECT_EQ(source(u"Odbiorca"_s), u"nazwa: faktor"_s);

    // Opened without confirming or cancelling the bill before: the new reading replaces its
    // accounts and its choice.
    open(fixture("fa3_two_accounts.xml"));
    ASSERT_EQ(importer.accounts().size(), 2);
    EXPECT_EQ(importer.accountIndex(), 0);
    EXPECT_EQ(value(u"Nr konta"_s), u"6010 2010 2600 0004 2270 2011 11"_s);
    // The choice changes the shown row at once, and the same account must later arrive in the form
    // through confirm().
    importer.setAccountIndex(1);
    EXPECT_EQ(value(u"Nr konta"_s), u"6110 9010 1400 0007 1219 8128 74"_s);
    // With two accounts the valid indexes are 0 and 1, so 5 is out of range and the choice stays
    // at 1.
    importer.setAccountIndex(5); // no such choice
    EXPECT_EQ(importer.accountIndex(), 1);
    ASSERT_TRUE(importer.confirm());
    EXPECT_EQ(form.form().konto(), u"6110 9010 1400 0007 1219 8128 74"_s);
}

TEST_F(InvoiceImport, NoPolishAccountLeavesTheAccountEmptyAndSaysWhy) {
    // An account is already in the form, so the test can tell that confirming clears it. If it
    // stayed, the new invoice's payee would be paired with an old account number.
    form.editKonto(u"stare konto"_s);
    open(fixture("fa3_foreign_iban.xml"));
    ASSERT_TRUE(importer.hasFound());
    EXPECT_TRUE(importer.accounts().isEmpty());
    EXPECT_EQ(value(u"Nr konta"_s), u""_s);
    ASSERT_FALSE(importer.notes().isEmpty());
    // The notes are joined because the test cares that the reason is given, not which place it has
    // in the list.
    EXPECT_TRUE(importer.notes().join(u'\n').contains(u"pole „Nr konta” zostaje puste"_s))
        << importer.notes().join(u'\n').toStdString();
    ASSERT_TRUE(importer.confirm());
    EXPECT_EQ(form.form().konto(), u""_s);
}

// What the readers say about an invoice reaches the dialog before anything is filled.
TEST_F(InvoiceImport, EachKindOfInvoiceShowsWhatTheUserMustKnow) {
    const std::pair<const char*, QString> cases[] = {
        {"fa3_split_payment.xml", u"mechanizmu podzielonej płatności (MPP)"_s},
        {"fa3_two_accounts.xml", u"Faktura podaje 2 rachunki"_s},
        {"fa3_factor.xml", u"Należność przejął faktor"_s},
        {"fa3_foreign_iban.xml", u"nie jest polskim numerem konta"_s},
        {"fa3_paid.xml", u"Faktura jest oznaczona jako zapłacona"_s},
    };
    // One importer serves all the cases in turn with no cancel between them, so each open() has to
    // replace the bill before.
    for (const auto& [file, note] : cases) {
        SCOPED_TRACE(file);
        open(fixture(file));
        ASSERT_TRUE(importer.hasFound());
        EXPECT_TRUE(importer.notes().join(u'\n').contains(note))
            << importer.notes().join(u'\n').toStdString();
        // Two lists with similar names meet here: importer.notes() holds the remarks shown with
        // the invoice, while the fixture's notes collects the messages posted on the notice board,
        // which these invoices must not cause.
        EXPECT_TRUE(notes.isEmpty()) << "a note is no refusal";
    }
}

// Each refusal is one error message, no dialog, and the form as it was.
TEST_F(InvoiceImport, EveryRefusalIsOneMessageAndTheFormIsUntouched) {
    const QString blank = dir.filePath(u"pusty.png"_s);
    QImage white(200, 200, QImage::Format_RGB32);
    white.fill(Qt::white);
    ASSERT_TRUE(white.save(blank));
    const QString notPayment = dir.filePath(u"strona.png"_s);
    // This picture holds a readable QR code whose text is a web address, so the refusal has to
    // come from the payload, not from the scan. The blank picture above covers the scan that finds
    // nothing.
    ASSERT_TRUE(codePicture("https://example.com/faktura").save(notPayment));
    const QString notInvoice = dir.filePath(u"lista.txt"_s);
    {
        // The block closes the file, and so flushes it, before the importer reads it by path.
        QFile file(notInvoice);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("zakupy: chleb, mleko\n");
    }
    const std::pair<QString, QString> cases[] = {
        {fixture("fa3_correction.xml"), u"Faktura korygująca zmniejsza należność"_s},
        {fixture("fa3_eur.xml"), u"Faktura jest w walucie EUR"_s},
        {fixture("not_an_invoice.xml"), u""_s},
        {fixture("fa3_doctype_entity.xml"), u""_s},
        {notPayment, u"Kod QR nie jest kodem płatności polskich banków"_s},
        {blank, u"Na obrazie nie ma kodu QR"_s},
        {notInvoice, u""_s},
        {dir.filePath(u"nie_ma.xml"_s), u"nie_ma.xml"_s},
    };
    form.editOdbiorca(u"Jan"_s);
    // Taken once for the whole loop, so an edit made by one refusal is also noticed in the cases
    // after it.
    const TransferFormState before = form.form();
    for (const auto& [path, message] : cases) {
        SCOPED_TRACE(path.toStdString());
        // Cleared for each case, so that the size check counts the messages of this reading alone.
        // A refusal that posted two would fail.
        notes.clear();
        open(path);
        EXPECT_FALSE(importer.hasFound());
        ASSERT_EQ(notes.size(), 1);
        EXPECT_TRUE(notes.first().isError);
        EXPECT_FALSE(notes.first().text.isEmpty());
        EXPECT_TRUE(notes.first().text.contains(message)) << notes.first().text.toStdString();
        EXPECT_TRUE(form.form().isSameInstance(before));
    }
}

// A screenshot of a bill on the clipboard, a file copied in the file manager, or the text of a
// payment code a phone app copied: all read the same way.
TEST_F(InvoiceImport, TheClipboardGivesAPictureAFileOrACodesText) {
    // The fields are separated by bars: tax number, country, account, amount, name, title. The
    // amount is in grosze with a leading zero, so 012345 must be shown as 123,45.
    const QByteArray payload =
        "5260250274|PL|61109010140000071219812874|012345|Wodociągi|Woda 05|||";
    QMimeData picture;
    picture.setImageData(codePicture(payload));
    // A true result only means that something readable was found on the clipboard. The bill itself
    // arrives later, as with a file, hence the wait.
    ASSERT_TRUE(importer.readMimeData(picture));
    waitForAnswer(0);
    ASSERT_TRUE(importer.hasFound()) << (notes.isEmpty() ? "" : notes.first().text.toStdString());
    EXPECT_EQ(importer.sourceText(), u"kod QR płatności · obraz ze schowka"_s);
    EXPECT_EQ(value(u"Kwota"_s), u"123,45"_s);
    EXPECT_EQ(value(u"NIP odbiorcy"_s), u"5260250274"_s);
    EXPECT_EQ(source(u"Kwota"_s), u"kod QR płatności"_s);

    QMimeData copiedFile;
    // The first address is remote and the second local: the importer must pass over the one it
    // cannot open as a file and read the other.
    copiedFile.setUrls(
        {QUrl(u"https://example.com/x.xml"_s), QUrl::fromLocalFile(fixture("fa3_normal.xml"))});
    ASSERT_TRUE(importer.readMimeData(copiedFile));
    waitForAnswer(0);
    EXPECT_EQ(importer.sourceText(), u"e-faktura KSeF · fa3_normal.xml"_s);

    QMimeData text;
    text.setText(QString::fromUtf8(payload));
    ASSERT_TRUE(importer.readMimeData(text));
    waitForAnswer(0);
    EXPECT_EQ(importer.sourceText(), u"kod QR płatności · tekst ze schowka"_s);

    // Text that is no payment code is refused on the spot: the call returns false and the message
    // is there without any wait. The bill found in the step before is gone as well.
    QMimeData words;
    words.setText(u"zwykły tekst"_s);
    EXPECT_FALSE(importer.readMimeData(words));
    ASSERT_EQ(notes.size(), 1);
    EXPECT_TRUE(notes.first().isError);
    EXPECT_FALSE(importer.hasFound());
}

// The reader outlives every form page: a page closed while its bill is being read (an XML file
// is answered on the next turn of the event loop, a picture when the scanner is done) must not
// be answered afterwards.
TEST_F(InvoiceImport, APageClosedWhileItsBillIsReadIsNotAnsweredLater) {
    const QString picture = dir.filePath(u"kod.png"_s);
    ASSERT_TRUE(codePicture("|PL|61109010140000071219812874|012345|Jan|Czynsz|||").save(picture));
    // The three bills cover the ways an answer can come: a refusal, a found invoice, and a scan
    // that takes a separate program.
    for (const QString& bill : {fixture("fa3_eur.xml"), fixture("fa3_normal.xml"), picture}) {
        SCOPED_TRACE(bill.toStdString());
        // A page of its own, so that it can be destroyed while the fixture's importer lives on.
        // The reader is shared by both.
        auto page = std::make_unique<InvoiceImportController>();
        page->setForm(&form);
        page->setBillReader(&reader);
        page->openFile(QUrl::fromLocalFile(bill));
        // The page goes while the reader still has its reading open. An answer given after this
        // would call into a destroyed object.
        page.reset();
        // Whatever the reader had queued for the page runs before this.
        bool drained = false;
        QMetaObject::invokeMethod(
            &reader, [&drained] { drained = true; }, Qt::QueuedConnection);
        // The queued marker is enough for the XML files, but a scan ends when its program does, in
        // no fixed order with the queue, so busy() has to be false as well.
        ASSERT_TRUE(QTest::qWaitFor([&] { return drained && !reader.busy(); }, 20000));
        // One more pass delivers what the end of the scan may itself have queued.
        QCoreApplication::processEvents();
    }
    // The reader goes on serving the pages still open.
    open(fixture("fa3_normal.xml"));
    EXPECT_TRUE(importer.hasFound());
}

// An e-invoice is answered on the next turn of the event loop; a second bill read before then
// gets its own answer, and the first none (the window has two form pages, and one reader).
TEST_F(InvoiceImport, EachReadingGetsItsOwnAnswer) {
    // A fixture that cannot be opened yields empty bytes, and the comparison with the expected
    // invoice number at the end then fails.
    const auto bytes = [](const char* name) {
        QFile file(fixture(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QStringList first;
    QStringList second;
    // Each reading writes to its own list, so the test sees which callback was called and not only
    // that one was. The invoice's number or the refusal's text is recorded, whichever the reading
    // holds.
    reader.read(bytes("fa3_eur.xml"), [&first](const BillReading& r) {
        first.append(r.transfer ? r.transfer->numer : r.refusal);
    });
    reader.read(bytes("fa3_normal.xml"), [&second](const BillReading& r) {
        second.append(r.transfer ? r.transfer->numer : r.refusal);
    });
    // Waits for either list, so an answer sent to the wrong callback ends the wait at once and
    // does not use up the twenty seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !first.isEmpty() || !second.isEmpty(); }, 20000));
    // Whatever else was queued runs before this.
    bool drained = false;
    QMetaObject::invokeMethod(
        &reader, [&drained] { drained = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(QTest::qWaitFor([&] { return drained; }, 20000));
    EXPECT_EQ(first, QStringList{}) << "the reading that was replaced is never answered";
    EXPECT_EQ(second, QStringList{u"FV/2026/05/0001"_s});
}

// QProcess says at once, inside start(), that it cannot start when it gets no pipe (the process
// is out of file descriptors): that too is one message, given after read() has returned.
TEST_F(InvoiceImport, AScannerThatCannotStartAtAllIsOneMessage) {
    // A picture is needed here because only pictures make the reader start the scanner. An XML
    // invoice is read without it.
    QByteArray picture;
    {
        QBuffer buffer(&picture);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        ASSERT_TRUE(codePicture("|PL|61109010140000071219812874|012345|Jan|Czynsz|||")
                        .save(&buffer, "PNG"));
    }
    QStringList answers;
    bool returned = false;
    {
        rlimit before{};
        ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &before), 0);
        // The lowest free descriptor becomes the limit: no new one can be opened.
        const int lowest = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        ASSERT_GE(lowest, 0);
        ::close(lowest);
        rlimit none = before;
        // The limit is one above the highest descriptor number allowed. If the lowest free one is
        // 7, a limit of 7 permits 0 to 6, all taken. Only the soft limit is lowered, so the
        // process may raise it again without special rights, and descriptors already open keep
        // working.
        none.rlim_cur = rlim_t(lowest);
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
        reader.read(picture, [&](const BillReading& r) {
            // The flag is still false while read() runs, so an answer given from inside it records
            // a different text and fails the check on the message.
            answers.append(returned ? r.refusal : u"answered inside read()"_s);
        });
        returned = true;
        // The limit is restored before the event loop runs again, as the wait and the second scan
        // need new descriptors.
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &before), 0);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !answers.isEmpty(); }, 20000));
    ASSERT_EQ(answers.size(), 1);
    EXPECT_TRUE(answers.first().startsWith(u"Nie można uruchomić programu "_s))
        << answers.first().toStdString();
    EXPECT_FALSE(reader.busy());
    // The reader still works afterwards.
    answers.clear();
    // The same bytes are read again: now that descriptors can be had, the scan must succeed, which
    // shows that the failed start left nothing behind in the reader.
    reader.read(picture, [&](const BillReading& r) {
        answers.append(r.transfer ? r.transfer->source : r.refusal);
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !answers.isEmpty(); }, 20000));
    EXPECT_EQ(answers, QStringList{u"kod QR płatności"_s});
}

// A scan still running when the user reads another bill, or gives up, never answers later.
TEST_F(InvoiceImport, ANewReadingOrACancelEndsTheScanBefore) {
    QByteArray picture;
    {
        QBuffer buffer(&picture);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        ASSERT_TRUE(codePicture("|PL|61109010140000071219812874|012345|Jan|Czynsz|||")
                        .save(&buffer, "PNG"));
    }
    // This invoice is always refused with a text naming its currency, while the picture gives a
    // payment. The one answer therefore shows by itself which reading it belongs to.
    QFile eur(fixture("fa3_eur.xml"));
    ASSERT_TRUE(eur.open(QIODevice::ReadOnly));
    QStringList answers;
    const auto answer = [&answers](const BillReading& r) {
        answers.append(r.transfer ? r.transfer->source : r.refusal);
    };

    reader.read(picture, answer);
    EXPECT_TRUE(reader.busy());
    reader.read(eur.readAll(), answer);
    // busy() speaks of the running scanner. The XML reading has not been answered yet at this
    // point, but it does not count as busy.
    EXPECT_FALSE(reader.busy()) << "the scan was stopped";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !answers.isEmpty(); }, 20000));
    ASSERT_EQ(answers.size(), 1);
    EXPECT_TRUE(answers.first().contains(u"EUR"_s)) << answers.first().toStdString();

    answers.clear();
    reader.read(picture, answer);
    // Cancelling gives no answer at all, not even a refusal, so the list must still be empty after
    // the pending events have run.
    reader.cancel();
    EXPECT_FALSE(reader.busy());
    QCoreApplication::processEvents();
    EXPECT_TRUE(answers.isEmpty());
    // The reader still works after both.
    reader.read(picture, answer);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !answers.isEmpty(); }, 20000));
    EXPECT_EQ(answers, QStringList{u"kod QR płatności"_s});
}

TEST_F(InvoiceImport, SavingThePayeeAddsANewOneAtOnce) {
    open(fixture("fa3_normal.xml"));
    ASSERT_TRUE(importer.hasFound());
    // Saving the payee is independent of confirming the bill: it writes to the payee book and
    // leaves the dialog open.
    importer.savePayee();
    EXPECT_FALSE(importer.askingPayeeUpdate());
    ASSERT_EQ(payees.state().size(), 1);
    const PayeeModel& saved = payees.state().first();
    // The alias is made from the seller's name in capitals, cut to 20 characters: 9 for the first
    // word, 8 for the second, two spaces and the "S".
    EXPECT_EQ(saved.alias, u"WODOCIĄGI MIEJSKIE S"_s);
    // Stored as bare digits, although the dialog shows the same account in groups.
    EXPECT_EQ(saved.konto, u"61109010140000071219812874"_s);
    EXPECT_EQ(saved.nip, u"5260250274"_s);
    EXPECT_EQ(saved.kwota, u""_s) << "a bill's amount is not the payee's";
    ASSERT_FALSE(notes.isEmpty());
    EXPECT_EQ(notes.constLast().text, u"Odbiorca \"WODOCIĄGI MIEJSKIE S\" zapisany"_s);
    EXPECT_TRUE(importer.hasFound()) << "the dialog stays for the confirmation";
}

// The payee of the same account is updated only after the user saw the change; its alias,
// amount and titles stay. A payee under the alias with another account is replaced likewise.
TEST_F(InvoiceImport, SavingThePayeeShowsAnUpdateBeforeWritingIt) {
    // The account carries the PL prefix that the invoice's lacks, so finding this payee requires
    // comparing the accounts without it.
    const PayeeModel woda{.alias = u"WODA"_s,
                          .odbiorca = u"MPWiK"_s,
                          .konto = u"PL61109010140000071219812874"_s,
                          .kwota = u"80,00"_s,
                          .tytul = u"Woda"_s};
    payees.save(woda);
    // The raw bytes of the book are kept, so that a write is noticed even if the payees loaded
    // from it would look the same.
    const QByteArray bookBefore = [this] {
        QFile file(payeeRepo.filePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    open(fixture("fa3_normal.xml"));
    importer.savePayee();
    ASSERT_TRUE(importer.askingPayeeUpdate());
    EXPECT_EQ(importer.payeeBefore().odbiorca, u"MPWiK"_s);
    // The proposal mixes two sources: the alias comes from the stored payee, the name and the tax
    // number from the bill.
    EXPECT_EQ(importer.payeeAfter().alias, u"WODA"_s);
    EXPECT_EQ(importer.payeeAfter().odbiorca, u"Wodociągi Miejskie Sp. z"_s);
    EXPECT_EQ(importer.payeeAfter().nip, u"5260250274"_s);
    EXPECT_EQ(importer.payeeUpdateQuestion(),
              u"Odbiorca WODA ma w bazie ten numer konta — zaktualizować jego dane?"_s);
    QFile file(payeeRepo.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bookBefore) << "nothing written before the user agreed";

    // Declining forgets the question but not the bill, so savePayee() can ask again below.
    importer.cancelPayeeUpdate();
    EXPECT_FALSE(importer.askingPayeeUpdate());
    EXPECT_EQ(payees.state(), QList<PayeeModel>{woda});

    importer.savePayee();
    ASSERT_TRUE(importer.confirmPayeeUpdate());
    ASSERT_EQ(payees.state().size(), 1);
    const PayeeModel& updated = payees.state().first();
    EXPECT_EQ(updated.alias, u"WODA"_s);
    EXPECT_EQ(updated.odbiorca, u"Wodociągi Miejskie Sp. z"_s);
    EXPECT_EQ(updated.kwota, u"80,00"_s);
    EXPECT_EQ(updated.tytul, u"Woda"_s);
    EXPECT_EQ(updated.nip, u"5260250274"_s);
    // After the update the stored payee already equals the proposal, so there is nothing to ask.
    importer.savePayee();
    EXPECT_FALSE(importer.askingPayeeUpdate()) << "nothing left to change";

    // Another payee already holds the alias the bill's payee would take.
    payees.save({.alias = u"WODOCIĄGI MIEJSKIE S"_s, .konto = u"60102010260000042270201111"_s});
    open(fixture("fa3_partly_paid.xml"));
    // This invoice has the account that WODA holds. With WODA removed only the alias still
    // collides, which leads to the other question.
    payees.remove(u"WODA"_s);
    importer.savePayee();
    ASSERT_TRUE(importer.askingPayeeUpdate());
    EXPECT_EQ(importer.payeeUpdateQuestion(),
              u"Odbiorca o aliasie WODOCIĄGI MIEJSKIE S już istnieje z innym numerem konta — "
              u"zastąpić?"_s);
}

} // namespace
