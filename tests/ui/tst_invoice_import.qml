// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtTest
import Kwitomat
import Kwitomat.App
import KwitomatTest

// "Wczytaj z faktury" on the form page: the dialog shows what the bill gave and fills the form
// only when confirmed; closing it or a bill that cannot be used leaves the form as it was.
Item {
    id: top
    width: 1000
    height: 760

    Component { id: appComponent; KwitomatApp { anchors.fill: parent } }

    UiTestCase {
        name: "InvoiceImport"
        root: top

        function cleanup() {
            while (Router.pop()) {}
            TransferForm.reset();
        }

        function fixture(name) {
            return Qt.resolvedUrl("../core/invoice/ksef/" + name);
        }

        // The form page with the bill read; the dialog once it is open.
        function openBill(name) {
            const app = create(appComponent);
            tryVerify(() => app.stack.currentItem !== null && !app.stack.busy);
            const page = app.stack.currentItem;
            page._readBill(fixture(name));
            const dialog = byName(page, "invoiceImportDialog");
            tryVerify(() => dialog.opened);
            return { page: page, dialog: dialog };
        }

        // The dialog is made by the first bill read; before that there is none to show.
        function dialogShown(page) {
            const dialog = findChild(page, "invoiceImportDialog");
            return dialog !== null && dialog.visible;
        }

        function textsUnder(item) {
            const out = [];
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i];
                if (child.textFormat !== undefined && child.text)
                    out.push(child.text);
                out.push(...textsUnder(child));
            }
            return out;
        }

        function shown(dialog, name) {
            return byName(dialog.contentItem, name).text;
        }

        function test_theValuesAreShownAndConfirmingFillsTheFields() {
            TransferForm.updateOdcinek(Odcinek.Gorny);
            const opened = openBill("fa3_partly_paid.xml");
            const dialog = opened.dialog;
            compare(byName(dialog.header, "invoiceSource").text,
                    "Źródło: e-faktura KSeF · fa3_partly_paid.xml");
            compare(shown(dialog, "invoiceLabel_0"), "Odbiorca");
            compare(shown(dialog, "invoiceValue_0"), "Wodociągi Miejskie Sp. z o.o.");
            compare(shown(dialog, "invoiceOrigin_0"), "nazwa: sprzedawca");
            compare(shown(dialog, "invoiceValue_4"), "849,50");
            compare(shown(dialog, "invoiceOrigin_4"), "pozostało do zapłaty");
            compare(shown(dialog, "invoiceValue_6"), "5260250274");
            verify(shown(dialog, "invoiceNote_0").startsWith("Faktura jest częściowo zapłacona"));
            compare(TransferForm.state.odbiorca, "", "nothing filled before the confirmation");

            tap(byName(dialog.footer, "invoiceConfirm"));
            tryVerify(() => !dialog.visible);
            compare(byName(opened.page, "odbiorca").text, "Wodociągi Miejskie Sp. z");
            compare(byName(opened.page, "odbiorcaCd").text, "o.o.");
            compare(byName(opened.page, "konto").text, "6110 9010 1400 0007 1219 8128 74");
            compare(byName(opened.page, "kwota").text, "849,50");
            compare(byName(opened.page, "tytul1").text, "Faktura FV/2026/05/0001");
            compare(byName(opened.page, "nip").text, "5260250274");
            compare(TransferForm.state.odcinek, Odcinek.Gorny);
            waitForNotification("Formularz wypełniony danymi z faktury");
        }

        function formPage() {
            const app = create(appComponent);
            tryVerify(() => app.stack.currentItem !== null && !app.stack.busy);
            return { app: app, page: app.stack.currentItem };
        }

        function test_aFileDroppedOnTheWindowIsRead() {
            const opened = formPage();
            verify(TestSupport.dropFiles(opened.app.Window.window, 500, 400,
                                         [String(fixture("fa3_normal.xml"))]));
            const dialog = byName(opened.page, "invoiceImportDialog");
            tryVerify(() => dialog.opened);
            compare(byName(dialog.header, "invoiceSource").text,
                    "Źródło: e-faktura KSeF · fa3_normal.xml");
        }

        // Ctrl+O opens the file dialog, made only then; the file chosen in it is read.
        function test_ctrlOOpensTheFileDialogAndReadsTheChosenFile() {
            const opened = formPage();
            compare(opened.page._invoiceFileDialog, null);
            byName(opened.page, "generateButton").forceActiveFocus();
            keyClick(Qt.Key_O, Qt.ControlModifier);
            const files = opened.page._invoiceFileDialog;
            verify(files !== null);
            compare(files.objectName, "invoiceFileDialog");
            tryVerify(() => files.visible);
            // What the dialog reports once the user has picked the file and pressed Open.
            files.close();
            files.selectedFile = fixture("fa3_normal.xml");
            files.accepted();
            const dialog = byName(opened.page, "invoiceImportDialog");
            tryVerify(() => dialog.opened);
            compare(byName(dialog.header, "invoiceSource").text,
                    "Źródło: e-faktura KSeF · fa3_normal.xml");
        }

        // Ctrl+V reads a copied file; in a text field it stays the field's own paste.
        function test_ctrlVReadsACopiedFileButATextFieldKeepsItsPaste() {
            const opened = formPage();
            const field = byName(opened.page, "odbiorca");
            field.input.forceActiveFocus();
            TestSupport.copyText("Jan Kowalski");
            keyClick(Qt.Key_V, Qt.ControlModifier);
            tryCompare(TransferForm.state, "odbiorca", "Jan Kowalski");
            verify(!dialogShown(opened.page));

            byName(opened.page, "generateButton").forceActiveFocus();
            TestSupport.copyFiles([String(fixture("fa3_normal.xml"))]);
            keyClick(Qt.Key_V, Qt.ControlModifier);
            const dialog = byName(opened.page, "invoiceImportDialog");
            tryVerify(() => dialog.opened);
            compare(byName(dialog.header, "invoiceSource").text,
                    "Źródło: e-faktura KSeF · fa3_normal.xml");

            // While it is shown, another paste does not replace the bill under the user's eyes
            // (a paste would forget it at once, before its own reading is answered).
            TestSupport.copyFiles([String(fixture("fa3_partly_paid.xml"))]);
            keyClick(Qt.Key_V, Qt.ControlModifier);
            verify(dialog.opened);
            compare(byName(dialog.header, "invoiceSource").text,
                    "Źródło: e-faktura KSeF · fa3_normal.xml");
        }

        // The dialog opens with the keyboard on its confirmation: Enter fills the form.
        function test_theKeyboardConfirms() {
            const opened = openBill("fa3_normal.xml");
            const confirm = byName(opened.dialog.footer, "invoiceConfirm");
            tryVerify(() => confirm.activeFocus);
            keyClick(Qt.Key_Return);
            tryVerify(() => !opened.dialog.visible);
            compare(TransferForm.state.tytul1, "Faktura FV/2026/05/0001");
        }

        function test_escapeAndCancelLeaveTheFormUntouched() {
            TransferForm.updateOdbiorca("Jan Kowalski");
            TransferForm.updateKwota("10,00");
            const before = TransferForm.state;
            const opened = openBill("fa3_normal.xml");
            keyClick(Qt.Key_Escape);
            tryVerify(() => !opened.dialog.visible);
            compare(TransferForm.state, before);

            opened.page._readBill(fixture("fa3_normal.xml"));
            tryVerify(() => opened.dialog.opened);
            tap(byName(opened.dialog.footer, "invoiceCancel"));
            tryVerify(() => !opened.dialog.visible);
            compare(TransferForm.state, before);
            compare(byName(opened.page, "odbiorca").text, "Jan Kowalski");
        }

        // A paid invoice fills the form only after the switch that says the user means it.
        function test_aPaidInvoiceWaitsForTheSwitch() {
            const opened = openBill("fa3_paid.xml");
            const confirm = byName(opened.dialog.footer, "invoiceConfirm");
            verify(!confirm.enabled);
            const paid = byName(opened.dialog.contentItem, "invoicePaidConfirm");
            verify(paid.visible);
            tap(paid);
            tryVerify(() => confirm.enabled);
            tap(confirm);
            tryVerify(() => !opened.dialog.visible);
            verify(TransferForm.state.kwota !== "");
        }

        // Two accounts: the first is offered, the other can be chosen and is the one filled.
        function test_theChosenAccountIsFilled() {
            const opened = openBill("fa3_two_accounts.xml");
            const box = byName(opened.dialog.contentItem, "invoiceAccount");
            verify(box.visible);
            compare(box.count, 2);
            compare(shown(opened.dialog, "invoiceValue_2"), "6010 2010 2600 0004 2270 2011 11");
            box.forceActiveFocus();
            keyClick(Qt.Key_Down);
            tryCompare(box, "currentIndex", 1);
            compare(shown(opened.dialog, "invoiceValue_2"), "6110 9010 1400 0007 1219 8128 74");
            tap(byName(opened.dialog.footer, "invoiceConfirm"));
            tryVerify(() => !opened.dialog.visible);
            compare(TransferForm.state.konto, "6110 9010 1400 0007 1219 8128 74");
        }

        // A bill that cannot be paid with the form: its message, no dialog, the form as it was.
        function test_aRefusedBillIsOneMessage() {
            const app = create(appComponent);
            tryVerify(() => app.stack.currentItem !== null && !app.stack.busy);
            const page = app.stack.currentItem;
            const before = TransferForm.state;
            page._readBill(fixture("fa3_eur.xml"));
            waitForNotification(
                "Faktura jest w walucie EUR, a blankiet przelewu krajowego przyjmuje tylko złote (PLN)");
            verify(!dialogShown(page));
            compare(TransferForm.state, before);
        }

        // "Zapisz odbiorcę" asks before it changes the payee kept for the same account.
        function test_savingThePayeeShowsTheUpdateFirst() {
            // A payee kept under another name for the bill's account, saved as users do.
            TransferForm.updateOdbiorca("MPWiK");
            TransferForm.updateKonto("61109010140000071219812874");
            const app = create(appComponent);
            tryVerify(() => app.stack.currentItem !== null && !app.stack.busy);
            const page = app.stack.currentItem;
            byName(page, "quickSaveButton").Accessible.pressAction();
            waitForNotification("Odbiorca \"MPWIK\" zapisany");

            page._readBill(fixture("fa3_normal.xml"));
            const dialog = byName(page, "invoiceImportDialog");
            tryVerify(() => dialog.opened);
            tap(byName(dialog.footer, "invoiceSavePayee"));
            const question = byName(dialog.contentItem, "invoicePayeeQuestion");
            tryVerify(() => question.visible);
            compare(question.text, "Odbiorca MPWIK ma w bazie ten numer konta — zaktualizować jego dane?");
            const rows = textsUnder(question.parent);
            verify(rows.indexOf("Teraz w bazie: MPWIK · MPWiK · 61109010140000071219812874") >= 0, rows);
            verify(rows.some(text => text.startsWith("Po zapisie: MPWIK · Wodociągi Miejskie Sp. z")
                                     && text.endsWith("NIP 5260250274")), rows);
            verify(TestSupport.readDocument("baza_adresowa.json").indexOf("Wodociągi") < 0,
                   "nothing written before the user agreed");
            tap(byName(dialog.contentItem, "invoicePayeeUpdateConfirm"));
            tryVerify(() => !question.visible);
            const book = TestSupport.readDocument("baza_adresowa.json");
            verify(book.indexOf("\"MPWIK\":{\"odbiorca\":\"Wodociągi Miejskie Sp. z\"") >= 0, book);
            verify(book.indexOf("\"nip\":\"5260250274\"") >= 0, book);
            verify(dialog.visible, "the bill still waits for its confirmation");
        }
    }
}
