// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/pdf/pdf_generator.h"
#include "core/qr/payment_qr.h"
#include "features/history_entries.h"
#include "features/pipeline_fixture.h"
#include "features/settings/data/settings_repository.h"
#include "features/settings/domain/settings_notifier.h"
#include "features/transfer/domain/history_transfer.h"
#include "features/transfer/domain/print_values.h"
#include "features/transfer/domain/transfer_notifier.h"
#include "features/transfer/presentation/booklet_controller.h"
#include "features/transfer/presentation/preview_controller.h"
#include "support/qt_printers.h"
#include "support/recording_printer.h"

#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace kwitomat;
using namespace kwitomat::testing;
using namespace Qt::Literals::StringLiterals;

namespace {

// --- the preview page's state -------------------------------------------------------------

TEST(PreviewRows, ShowTheTransferAsTypedWithTheRoundedAmountAndItsWords) {
    // One filled form and the complete card expected from it. Comparing whole lists also fixes the
    // order of the rows, which other tests rely on when they read a row by number.
    struct Case {
        const char* name;
        TransferFormState::Fields form;
        QList<PreviewRow> expected;
    };
    const QList<Case> cases{
        {"typical",
         {.odbiorca = u"Jan"_s,
          .odbiorcaCd = u"drugi wiersz"_s,
          .konto = u"pl61 1090 1014"_s,
          .waluta = u"PLN"_s,
          .kwota = u"21,5"_s,
          .tytul1 = u"Czynsz"_s,
          .tytul2 = u"luty"_s,
          .odcinek = Odcinek::Oba},
         {{u"Odbiorca"_s, u"Jan"_s},
          {u"Konto"_s, u"pl61 1090 1014"_s},
          {u"Waluta"_s, u"PLN"_s},
          {u"Kwota"_s, u"21,50 PLN"_s},
          {u"Słownie"_s, u"dwadzieścia jeden złotych pięćdziesiąt groszy"_s},
          {u"Tytułem"_s, u"Czynsz"_s},
          {u"Odcinek"_s, u"Oba odcinki"_s}}},
        {"unparsable amount, empty title line 1",
         {.waluta = u"PLN"_s,
          .kwota = u"abc"_s,
          .tytul2 = u"tylko drugi"_s,
          .odcinek = Odcinek::Gorny},
         {{u"Odbiorca"_s, u"-"_s},
          {u"Konto"_s, u"-"_s},
          {u"Waluta"_s, u"PLN"_s},
          {u"Kwota"_s, u"0,00 PLN"_s},
          {u"Słownie"_s, u"zero złotych zero groszy"_s},
          {u"Tytułem"_s, u"-"_s},
          {u"Odcinek"_s, u"Tylko górny"_s}}},
        {"lower-case currency stays as typed",
         {.waluta = u"eur"_s, .kwota = u"12"_s, .odcinek = Odcinek::Dolny},
         {{u"Odbiorca"_s, u"-"_s},
          {u"Konto"_s, u"-"_s},
          {u"Waluta"_s, u"eur"_s},
          {u"Kwota"_s, u"12,00 eur"_s},
          {u"Słownie"_s, u"dwanaście złotych zero groszy"_s},
          {u"Tytułem"_s, u"-"_s},
          {u"Odcinek"_s, u"Tylko dolny"_s}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(previewRows(TransferFormState(c.form)), c.expected) << c.name;
    }
}

TEST(PreviewRows, StubLabelFallsBackToBoth) {
    // A stored choice that names none of the three is read as both stubs, as shown and printed.
    for (const QString& stored : {u"oba"_s, u""_s, u"GORNY"_s, u"x"_s}) {
        // The form is made from a history entry because a stored choice is free text, while
        // Odcinek can hold only known values. "GORNY" shows that the match is case-sensitive.
        const TransferFormState form(
            transferFieldsFromHistory(historyEntry({{u"odcinek"_s, stored}})));
        EXPECT_EQ(previewRows(form).last().value, u"Oba odcinki"_s) << stored.toStdString();
        // Card and print job are checked together, so the page cannot announce one stub and print
        // another.
        EXPECT_EQ(buildPrintJob(form, {}).odcinek, Odcinek::Oba) << stored.toStdString();
    }
}

TEST(PreviewRows, WordsSpellTheRoundedAmount) {
    // 0,999 shows as 1,00, so the words must say one złoty, not zero.
    const TransferFormState form({.waluta = u"PLN"_s, .kwota = u"0,999"_s});
    // Rows 3 and 4 are the amount and its words. Cutting 0,999 to whole złote before rounding
    // would give "zero złotych" beside "1,00 PLN".
    EXPECT_EQ(previewRows(form)[3].value, u"1,00 PLN"_s);
    EXPECT_EQ(previewRows(form)[4].value, u"jeden złoty zero groszy"_s);
}

// A controller wired as the preview page wires it, with the payer's name in the settings.
class PreviewControllerTest : public PipelineTest {
protected:
    // The settings are loaded and given a payer before the preview sees them, so "Anna" is in
    // every document these tests make. The last step waits for the first page picture, and a test
    // then starts with no render under way.
    PreviewControllerTest() {
        settings.load();
        settings.update({{u"nazwa"_s, u"Anna"_s}});
        preview.setTransferForm(&transfer);
        preview.setSettings(&settings);
        preview.setPipeline(&pipeline);
        pageSettled();
    }

    // The page picture's document is made with the pipeline's renderer too: tests that count
    // renders let it finish first.
    void pageSettled() {
        // The spy exists before the first look at isBusy(), so a document finished in between is
        // not missed. One signal may announce a document that is already out of date, hence the
        // loop. After 10 seconds without a signal the loop ends and the check below reports it.
        QSignalSpy made(preview.page(), &PageDocumentSource::documentChanged);
        while (preview.page()->isBusy() && made.wait(10000)) {
        }
        EXPECT_FALSE(preview.page()->isBusy());
    }

    // The preview is declared last and so destroyed first, while the transfer and settings it
    // points to still exist. The pipeline belongs to the base class and outlives them too.
    TransferNotifier transfer;
    SettingsRepository store{tmp.filePath(u"settings.sqlite"_s)};
    SettingsNotifier settings{store};
    PreviewController preview;
};

TEST_F(PreviewControllerTest, FollowsTheTransferAsItChanges) {
    // One edited field must cause exactly one refresh, so the count is compared for equality here.
    QSignalSpy rows(&preview, &PreviewController::rowsChanged);
    transfer.updateKwota(u"7"_s);
    EXPECT_EQ(rows.count(), 1);
    EXPECT_EQ(preview.rowsForQml().at(3).value, u"7,00 PLN"_s);
}

TEST_F(PreviewControllerTest, MarksTheCardsRowsThatDoNotFitAndListsTheOthers) {
    // Finds a note by its row label. A missing row fails the test, as it would otherwise look like
    // a row with nothing to note.
    const auto noteOf = [this](const QString& label) {
        for (const PreviewLine& row : preview.rowsForQml()) {
            if (row.label == label) {
                return row.note;
            }
        }
        ADD_FAILURE() << "no row " << label.toStdString();
        return QString();
    };
    // Only the title is too long: 31 characters for 27 boxes. The other rows must stay without a
    // note.
    transfer.loadFromHistory({.odbiorca = u"Jan Kowalski"_s,
                              .konto = u"61109010140000071219812874"_s,
                              .kwota = u"12,50"_s,
                              .tytul1 = QString(31, u'x')});
    // The same rule and words as the form: 31 characters come closer together on paper.
    for (const PreviewLine& row : preview.rowsForQml()) {
        const QString label = row.label;
        EXPECT_EQ(row.note,
                  label == u"Tytułem"_s ? u"31 znaków w 27 polach: wydruk ściśnięty."_s : QString())
            << label.toStdString();
    }
    // This list is for fields with no row of their own on the card. The title has one, so its note
    // must not appear twice.
    EXPECT_EQ(preview.otherPrintNotes(), QStringList());

    // At 80 characters squeezing is no longer enough and the note changes to a smaller font. The
    // second recipient line, with 72, gets the same treatment but has no row, so its note goes to
    // the other list.
    QSignalSpy rows(&preview, &PreviewController::rowsChanged);
    transfer.loadFromHistory({.odbiorca = u"Jan Kowalski"_s,
                              .odbiorcaCd = QString(72, u'b'),
                              .konto = u"61109010140000071219812874"_s,
                              .kwota = u"999999999,99"_s,
                              .tytul1 = QString(80, u'x')});
    // The load must refresh the card. How often it does so is left open.
    EXPECT_GE(rows.count(), 1);
    EXPECT_EQ(noteOf(u"Tytułem"_s), u"80 znaków w 27 polach: wydruk mniejszą czcionką."_s);
    // The words of the largest amount take two lines of small print, which is what that row is
    // made for: they fit, and the card says nothing of them.
    EXPECT_EQ(noteOf(u"Słownie"_s), QString());
    EXPECT_EQ(noteOf(u"Odbiorca"_s), QString()) << "the note belongs to the second line";
    EXPECT_EQ(
        preview.otherPrintNotes(),
        QStringList{u"Odbiorca (linia 2): 72 znaki w 27 polach: wydruk mniejszą czcionką."_s});

    // The payer's data comes from the settings, and the preview follows them.
    rows.clear();
    // Both changes arrive in one update: a payer's name of 75 characters and the switch from cash
    // payment to transfer. The payer's note comes after the recipient's, and the noun follows
    // Polish grammar: "72 znaki" but "75 znaków".
    settings.update({{u"nazwa"_s, QString(75, u'n')}, {u"wplata_gotowkowa"_s, false}});
    EXPECT_GE(rows.count(), 1);
    EXPECT_EQ(noteOf(u"Słownie"_s), QString()) << "a transfer prints the payer's account there";
    EXPECT_EQ(
        preview.otherPrintNotes(),
        (QStringList{u"Odbiorca (linia 2): 72 znaki w 27 polach: wydruk mniejszą czcionką."_s,
                     u"Nazwa zleceniodawcy: 75 znaków w 27 polach: wydruk mniejszą czcionką."_s}));
}

TEST_F(PreviewControllerTest, ShowsThePrintJobsPaymentCodeWhateverThePrintSwitchSays) {
    // The fields are typed loosely on purpose: a country prefix and spaces in the account, a
    // lower-case currency and an amount without decimals. The payload below shows what becomes of
    // each.
    const TransferFormState form({.odbiorca = u"Spółdzielnia „Łąka”"_s,
                                  .konto = u"PL61 1090 1014 0000 0712 1981 2874"_s,
                                  .waluta = u"pln"_s,
                                  .kwota = u"512"_s,
                                  .tytul1 = u"Czynsz marzec"_s,
                                  .tytul2 = u"lokal 12"_s});
    EXPECT_EQ(preview.qrPayload(), QString());
    EXPECT_FALSE(preview.qrReason().isEmpty()) << "an empty form says why it has no code";

    QSignalSpy rows(&preview, &PreviewController::rowsChanged);
    transfer.loadFromHistory(form.fields());
    EXPECT_GE(rows.count(), 1) << "the code follows the transfer";
    const QString shown = preview.qrPayload();
    // Compared with the payload of the real print job, so the code on the screen and the one on
    // paper come from the same data.
    EXPECT_EQ(shown, paymentQr(buildPrintJob(form, settings.state())).payload);
    // The account is reduced to its 26 digits. The amount is in grosze, padded to six digits: 512
    // zł is 51200, written 051200. The two title lines are joined by a space, and the typographic
    // quotes stay.
    EXPECT_EQ(
        shown,
        u"|PL|61109010140000071219812874|051200|Spółdzielnia „Łąka”|Czynsz marzec lokal 12|||"_s);
    // The job here is built with default settings and still gives the same lines, so they do not
    // depend on the payer's name.
    EXPECT_EQ(preview.qrLines(), paymentQrLines(paymentQr(buildPrintJob(form, {}))));

    settings.update({{u"kod_qr"_s, false}});
    EXPECT_EQ(preview.qrPayload(), shown) << "the switch takes the code off the paper only";
}

// The card shows the code to pay from the screen; when the printed page will not carry it, one
// line says so, and with no code at all there is nothing to say about the print.
TEST_F(PreviewControllerTest, SaysWhenThePrintedPageWillCarryNoCode) {
    EXPECT_EQ(preview.qrPrintNote(), QString()) << "no code, nothing to note";
    settings.update({{u"tylko_tekst"_s, true}});
    EXPECT_EQ(preview.qrPrintNote(), QString()) << "no code, nothing to note";

    transfer.loadFromHistory(TransferFormState({.odbiorca = u"Jan"_s,
                                                .konto = u"61109010140000071219812874"_s,
                                                .waluta = u"PLN"_s,
                                                .kwota = u"12"_s})
                                 .fields());
    // The notes below make sense only when there is a code, so the test stops if the form has
    // none.
    ASSERT_FALSE(preview.qrPayload().isEmpty());
    // Only the text-only switch is on, so the note separates the two ways out: the print loses the
    // code, the PDF keeps it.
    EXPECT_EQ(preview.qrPrintNote(),
              u"Wydruk „Tylko tekst” będzie bez kodu. PDF z „Generuj PDF” ma go."_s);
    // Now both switches stand against the code. The QR switch decides the wording, because it
    // affects the PDF as well as the print.
    settings.update({{u"kod_qr"_s, false}});
    EXPECT_EQ(preview.qrPrintNote(),
              u"Wydruk i PDF będą bez kodu: „Kod QR na wydruku” jest wyłączony w ustawieniach."_s);
    QSignalSpy rows(&preview, &PreviewController::rowsChanged);
    // Both switches go back in one update, after which the paper carries the code and the note
    // must be gone.
    settings.update({{u"kod_qr"_s, true}, {u"tylko_tekst"_s, false}});
    EXPECT_GE(rows.count(), 1) << "the card follows the switches";
    EXPECT_EQ(preview.qrPrintNote(), QString());
}

TEST_F(PreviewControllerTest, ButtonIsInertWhileARunIsBusyAndWorksAgainAfterAFailure) {
    // Set before the amount changes, so the page picture made for that change fails too. Waiting
    // for it keeps its render out of the count taken next.
    renderFails = true;
    transfer.updateKwota(u"21,5"_s);
    pageSettled();
    const int before = renders.load();
    QSignalSpy finished(&pipeline, &PdfGenerationPipeline::runFinished);
    EXPECT_EQ(preview.generateCaption(), u"Generuj PDF"_s);

    preview.generatePdf();
    // Read before the event loop runs again: the button must be busy as soon as generatePdf()
    // returns, or a quick second press could start another run.
    EXPECT_TRUE(preview.isGenerating());
    EXPECT_EQ(preview.generateCaption(), u"Generowanie..."_s);
    preview.generatePdf(); // a second press while busy
    ASSERT_TRUE(finished.wait(10000));
    // One render for two presses shows that the second was ignored and not queued.
    EXPECT_EQ(renders.load(), before + 1);
    EXPECT_FALSE(preview.isGenerating());
    EXPECT_EQ(preview.generateCaption(), u"Generuj PDF"_s);
    // A failed run leaves the page open, so the user can try again without typing anything anew.
    EXPECT_TRUE(preview.isOpen());

    // The transfer is unchanged since the failure, so no new page picture is made and the next
    // render counted is the second run's.
    renderFails = false;
    preview.generatePdf();
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(renders.load(), before + 2);
    // value(0) gives an empty call if nothing was handed off. The check below then fails with a
    // message instead of stopping on a bad index.
    const QByteArray printed = handOff.calls.value(0).bytes;
    EXPECT_TRUE(printed.contains("|21,50|dwadzieścia jeden złotych pięćdziesiąt groszy|Anna|"))
        << printed.toStdString();
    EXPECT_FALSE(preview.isOpen()) << "a successful run closes the page";
}

TEST_F(PreviewControllerTest, PrintsToTheChosenPrinterWithTheChosenCopies) {
    auto printer = std::make_shared<test::RecordingPrinter>();
    // The first string of each entry is what the request must carry: "biuro" and not "Biuro". The
    // test picks the entry whose flag is false, so a print that ignores the choice is noticed.
    printer->list = {{u"biuro"_s, u"Biuro"_s, false}, {u"dom"_s, u"Dom"_s, true}};
    pipeline.setPrinter(printer);
    preview.printPdf();
    EXPECT_FALSE(pipeline.isRunning()) << "no print options, no printing";

    PrintOptions options(printer, settings);
    QSignalSpy listed(&options, &PrintOptions::printersChanged);
    options.refresh();
    // The list arrives later, through the event loop. Asserting inside the loop ends the test if
    // no signal comes, where a plain loop could spin without end.
    while (options.isLoading()) {
        ASSERT_TRUE(listed.wait(5000));
    }
    options.choose(0);
    options.setCopies(2);
    preview.setPrintOptions(&options);

    QSignalSpy finished(&pipeline, &PdfGenerationPipeline::runFinished);
    EXPECT_EQ(preview.printCaption(), u"Drukuj"_s);
    preview.printPdf();
    EXPECT_TRUE(preview.isGenerating());
    EXPECT_EQ(preview.printCaption(), u"Drukowanie..."_s);
    EXPECT_EQ(preview.generateCaption(), u"Generuj PDF"_s) << "only the pressed button says so";
    // Either button must be refused while a print runs. The single request and the empty hand-off
    // list below prove it.
    preview.generatePdf(); // one run at a time
    preview.printPdf();
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_FALSE(pipeline.isRunning());
    ASSERT_EQ(printer->requests.size(), 1);
    EXPECT_EQ(printer->requests[0].printer, u"biuro"_s);
    EXPECT_EQ(printer->requests[0].copies, 2);
    // Printing sends the pages to the printer and does not also hand off a file.
    EXPECT_TRUE(handOff.calls.isEmpty());
    EXPECT_FALSE(preview.isOpen()) << "a successful print closes the page";
}

TEST_F(PreviewControllerTest, CancelClosesOnceEvenDuringARun) {
    QSignalSpy closing(&preview, &PreviewController::closeRequested);
    QSignalSpy finished(&pipeline, &PdfGenerationPipeline::runFinished);
    // The page is closed before the event loop can deliver the result, so the run is certain to
    // end after the close.
    preview.generatePdf();
    preview.close();
    preview.close();
    EXPECT_EQ(closing.count(), 1);
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(closing.count(), 1) << "the finished run does not close the page again";
    // The run is not cancelled by the close: its history entry is still written. Only the hand-off
    // of the file is dropped, as the next check shows.
    EXPECT_EQ(history.size(), 1);
    EXPECT_TRUE(handOff.calls.isEmpty());
    preview.generatePdf();
    EXPECT_FALSE(pipeline.isRunning()) << "a closed page starts nothing";
}

// --- the payment booklet ------------------------------------------------------------------

class BookletTest : public PreviewControllerTest {
protected:
    BookletTest() {
        transfer.updateOdbiorca(u"Wspólnota Zorza"_s);
        transfer.updateKonto(u"61 1090 1014 0000 0712 1981 2874"_s);
        transfer.updateKwota(u"850"_s);
        transfer.updateTytul1(u"Czynsz"_s);
        // The clock is fixed before the preview is attached, so the expected months do not depend
        // on the day the tests run. 20 November 2026 gives December 2026 as the first month.
        booklet.setClock([] { return QDate(2026, 11, 20); });
        booklet.setPreview(&preview);
        // The edits above made the page picture out of date. Its new render must finish before a
        // test counts renders.
        pageSettled();
    }
    // Declared in the derived class, so it is destroyed before the preview it is attached to.
    BookletController booklet;
};

TEST_F(BookletTest, OneDocumentOfEverySlipAndOneHistoryEntry) {
    EXPECT_EQ(booklet.pattern(), u"Czynsz {miesiąc} {rok}"_s);
    EXPECT_EQ(booklet.firstMonth(), 12) << "the booklet starts with the next month";
    EXPECT_EQ(booklet.firstYear(), 2026);
    // Three slips from December cross the end of the year, so the year in the titles must change
    // along with the month.
    booklet.setCount(3);
    EXPECT_EQ(
        booklet.previewTitles(),
        (QStringList{u"Czynsz grudzień 2026"_s, u"Czynsz styczeń 2027"_s, u"Czynsz luty 2027"_s}));
    const int before = renders.load(); // the page picture's document
    QSignalSpy finished(&pipeline, &PdfGenerationPipeline::runFinished);
    // The return value says whether a run was started. Without one the wait below would just use
    // up its ten seconds.
    ASSERT_TRUE(booklet.generate());
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(renders.load(), before + 1) << "one document for the whole booklet";

    // The date in the name is not the booklet clock's 20 November, so that clock sets the months
    // of the slips and not the file name.
    const QString name = u"Kwitomat_ksiazeczka_2026-12-13_2215.pdf"_s;
    QFile file(docsDir() + u'/' + name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> pages = file.readAll().split('\n');
    ASSERT_EQ(pages.size(), 3);
    // The bars on both sides make each title match a whole field, not part of a longer one.
    const char* titles[] = {"|Czynsz grudzień 2026|", "|Czynsz styczeń 2027|",
                            "|Czynsz luty 2027|"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(pages[i].contains(titles[i])) << pages[i].toStdString();
        EXPECT_TRUE(pages[i].contains("|850,00|osiemset pięćdziesiąt złotych zero groszy|Anna|"))
            << pages[i].toStdString();
    }

    // The booklet is recorded once, under the title of its first slip. The last two fields keep
    // the number of slips and the pattern.
    ASSERT_EQ(history.size(), 1);
    const HistoryEntry entry{history.first()};
    EXPECT_EQ(entry.value(u"tytul1"_s), u"Czynsz grudzień 2026"_s);
    EXPECT_EQ(entry.value(u"kwota"_s), u"850,00"_s);
    EXPECT_EQ(entry.fields.mid(entry.fields.size() - 2),
              (QList<std::pair<QString, QString>>{
                  {u"ksiazeczka"_s, u"3"_s}, {u"ksiazeczka_wzor"_s, u"Czynsz {miesiąc} {rok}"_s}}));
    ASSERT_EQ(handOff.calls.size(), 1);
    EXPECT_EQ(handOff.calls[0].fileName, name);
    EXPECT_EQ(notifications.value(0).text, u"PDF zapisany: "_s + docsDir() + u'/' + name);
    EXPECT_FALSE(preview.isOpen()) << "opened and closed like a single document";
}

TEST_F(BookletTest, SlipsThatFailTheFormsChecksMakeNoBooklet) {
    // A pattern of spaces gives empty titles, so it counts as no title at all.
    booklet.setPattern(u"   "_s);
    EXPECT_EQ(booklet.problems(), QStringList{u"Brak tytułu przelewu"_s});
    EXPECT_FALSE(booklet.canGenerate());
    // generate() checks for itself and does not rely on the button being disabled.
    EXPECT_FALSE(booklet.generate());
    EXPECT_FALSE(pipeline.isRunning());

    booklet.setPattern(u"{Miesiąc} {rok}"_s);
    // The count is held between 1 and 24: 99 becomes 24, and 0 becomes 1.
    booklet.setCount(99);
    EXPECT_EQ(booklet.count(), 24);
    booklet.setCount(0);
    EXPECT_EQ(booklet.count(), 1);
    booklet.setCount(12);
    // A long booklet shows its first three titles, an ellipsis and the last one. Twelve slips from
    // December 2026 end eleven months later, in November 2027. A capital letter in {Miesiąc} gives
    // a capital in the month.
    EXPECT_EQ(booklet.previewTitles(), (QStringList{u"Grudzień 2026"_s, u"Styczeń 2027"_s,
                                                    u"Luty 2027"_s, u"…"_s, u"Listopad 2027"_s}));
    EXPECT_TRUE(booklet.canGenerate());
}

// The dialog is made with the page, before the page has its transfer: the pattern and the
// checks follow the transfer as it arrives and changes, the pattern until the user writes one.
TEST_F(BookletTest, FollowsTheTransferUntilThePatternIsWritten) {
    QSignalSpy changed(&booklet, &BookletController::changed);
    transfer.updateTytul1(u"Woda"_s);
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(booklet.pattern(), u"Woda {miesiąc} {rok}"_s);
    // The booklet was ready until now. Emptying the recipient in the form must block it without
    // any call to the booklet.
    transfer.updateOdbiorca(QString());
    EXPECT_EQ(booklet.problems(), QStringList{u"Brak nazwy odbiorcy"_s});
    EXPECT_FALSE(booklet.canGenerate());

    // From here the pattern belongs to the user, so the later title "Gaz" must not replace it.
    booklet.setPattern(u"Opłata {rok}"_s);
    transfer.updateTytul1(u"Gaz"_s);
    EXPECT_EQ(booklet.pattern(), u"Opłata {rok}"_s);
}

TEST(BookletPattern, TheTitleSuggestsThePattern) {
    // A plain title is trimmed and gets month and year added. One that already has a placeholder
    // is kept, so "Opłata {rok}" does not get the year twice. Without a title the month opens the
    // text and takes a capital letter.
    EXPECT_EQ(BookletController::defaultPattern(u" Czynsz "_s), u"Czynsz {miesiąc} {rok}"_s);
    EXPECT_EQ(BookletController::defaultPattern(u"Opłata {rok}"_s), u"Opłata {rok}"_s);
    EXPECT_EQ(BookletController::defaultPattern(u""_s), u"{Miesiąc} {rok}"_s);
}

// The picture is drawn from the bytes "Generuj PDF" then saves, whatever the settings say:
// the switch for pre-printed blanks changes both alike.
TEST_F(PreviewControllerTest, ThePageDocumentIsTheSavedDocument) {
    transfer.loadFromHistory(kTransfer.fields());
    // Without this wait the document read next could still be the one made for the empty form.
    pageSettled();
    const QByteArray shown = preview.page()->document();
    EXPECT_EQ(shown, describe(buildPrintJob(kTransfer, settings.state())));
    QSignalSpy finished(&pipeline, &PdfGenerationPipeline::runFinished);
    preview.generatePdf();
    ASSERT_TRUE(finished.wait(10000));
    ASSERT_EQ(handOff.calls.size(), 1);
    EXPECT_EQ(handOff.calls[0].bytes, shown);

    // Settings that do not change the page make nothing new.
    const int before = renders.load();
    // The theme is not printed. isBusy() is read straight after the update, which also catches a
    // render that was started but has not yet been counted.
    settings.update({{u"theme_mode"_s, u"light"_s}});
    EXPECT_FALSE(preview.page()->isBusy());
    EXPECT_EQ(renders.load(), before);
}

TEST(PreviewControllerPage, FollowsTheTextOnlySwitchWithTheRealGenerator) {
    // This test has no fixture to provide an application object, and waiting for signals needs one
    // for its event loop.
    test::ensureCoreApplication();
    // Declared first so that the folder is removed last, after the store that keeps its database
    // there.
    QTemporaryDir tmp;
    SettingsRepository store(tmp.filePath(u"settings.sqlite"_s));
    SettingsNotifier settings(store);
    settings.load();
    TransferNotifier transfer;
    transfer.loadFromHistory(kTransfer.fields());
    // The render callback holds its own share of the generator, which therefore lives as long as
    // the pipeline. The test uses the same one to make the documents it compares with.
    auto generator = std::make_shared<PdfGenerator>();
    PdfGenerationPipeline pipeline({
        .render =
            [generator](const std::vector<PrintJob>& jobs) { return generator->generate(jobs); },
        .recordHistory = {},
        .handOff = nullptr,
        .documentsDir = [&tmp] { return tmp.path(); },
        .clock = {},
    });
    PreviewController preview;
    preview.setTransferForm(&transfer);
    preview.setSettings(&settings);
    preview.setPipeline(&pipeline);
    // Waits like the fixture's pageSettled(), but allows 20 seconds per document for the real
    // generator, then returns what the page holds.
    const auto settled = [&preview] {
        QSignalSpy made(preview.page(), &PageDocumentSource::documentChanged);
        while (preview.page()->isBusy() && made.wait(20000)) {
        }
        return preview.page()->document();
    };
    // Default settings suffice here, since the store is new and holds nothing yet.
    PrintJob job = buildPrintJob(kTransfer, {});
    // Comparing bytes works only as long as the generator turns equal jobs into equal documents. A
    // time stamp or random identifier in the output would break it.
    EXPECT_EQ(settled(), generator->generate(job));

    settings.update({{u"tylko_tekst"_s, true}});
    // Set by hand instead of rebuilding the job from the settings, so the check proves that the
    // stored switch reaches this field.
    job.textOnly = true;
    EXPECT_EQ(settled(), generator->generate(job));
    EXPECT_TRUE(preview.page()->error().isEmpty());
}

} // namespace
