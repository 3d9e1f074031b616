// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/utils/notice_board.h"
#include "features/payees/domain/payee_notifier.h"
#include "features/payees/presentation/payee_import.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQmlIntegration>
#include <functional>

namespace kwitomat {

// A payee an import would add.
class ImportAddedRow {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString alias MEMBER alias CONSTANT)
    Q_PROPERTY(QString details MEMBER details CONSTANT)

public:
    QString alias;
    QString details; // the stored texts in one line
};

// A payee whose texts an import would replace: as they are and as the file has them.
class ImportReplacedRow {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString alias MEMBER alias CONSTANT)
    Q_PROPERTY(QString before MEMBER before CONSTANT)
    Q_PROPERTY(QString after MEMBER after CONSTANT)

public:
    QString alias;
    QString before;
    QString after;
};

// One encoding the user may choose for a spreadsheet that is not UTF-8.
class EncodingChoice {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString code MEMBER code CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString preview MEMBER preview CONSTANT)
    Q_PROPERTY(bool readable MEMBER readable CONSTANT)
    Q_PROPERTY(bool likely MEMBER likely CONSTANT)

public:
    QString code;          // as chooseEncoding takes it
    QString name;          // as the user reads it
    QString preview;       // the first rows as they read in this encoding
    bool readable = false; // false when the bytes are not valid in it
    bool likely = false;   // the one the detector thinks most likely
};

// Behind the payee page's menu: exports the book to a spreadsheet file and imports payees from
// such a file or from another book file. An import is first only planned; the page shows the
// plan (who is added, whose data would be replaced, what is wrong) and the book changes only on
// confirmImport(), in one write. Outcomes go to its notice board.
class PayeeExchangeController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Where its messages go (QML: Notifications).
    Q_PROPERTY(kwitomat::NoticeBoard* notices READ notices WRITE setNotices NOTIFY noticesChanged)
    // The payee holder (QML: PayeeState).
    Q_PROPERTY(kwitomat::PayeeNotifier* payeeNotifier READ payeeNotifier WRITE setPayeeNotifier
                   NOTIFY payeeNotifierChanged)
    // Where the file dialogs open, and the name an export suggests there.
    Q_PROPERTY(QUrl documentsFolder READ documentsFolder CONSTANT)
    Q_PROPERTY(QUrl suggestedExportFile READ suggestedExportFile CONSTANT)

    // The plan waiting for confirmation; planned is false when there is none.
    Q_PROPERTY(bool planned READ planned NOTIFY planChanged)
    Q_PROPERTY(QString sourceName READ sourceName NOTIFY planChanged)
    // Every payee that would be added.
    Q_PROPERTY(QList<kwitomat::ImportAddedRow> addedRows READ addedRows NOTIFY planChanged)
    // Every payee whose texts would be replaced.
    Q_PROPERTY(QList<kwitomat::ImportReplacedRow> replacedRows READ replacedRows NOTIFY planChanged)
    Q_PROPERTY(int unchangedCount READ unchangedCount NOTIFY planChanged)
    Q_PROPERTY(QStringList problems READ problems NOTIFY planChanged)
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY planChanged)
    Q_PROPERTY(QString summary READ summary NOTIFY planChanged)
    // The spreadsheet may be in a legacy encoding: the user chooses one (chooseEncoding) before
    // anything is planned, among encodingChoices.
    Q_PROPERTY(bool encodingQuestion READ encodingQuestion NOTIFY planChanged)
    Q_PROPERTY(
        QList<kwitomat::EncodingChoice> encodingChoices READ encodingChoices NOTIFY planChanged)
    // The encoding the user chose for this file ("Windows-1250"); empty for plain UTF-8.
    Q_PROPERTY(QString chosenEncoding READ chosenEncoding NOTIFY planChanged)

public:
    using DocumentsFolder = std::function<QString()>;

    explicit PayeeExchangeController(QObject* parent = nullptr);

    PayeeNotifier* payeeNotifier() const { return m_notifier; }
    void setPayeeNotifier(PayeeNotifier* notifier);
    // The user's Documents folder unless replaced (tests).
    void setDocumentsFolder(DocumentsFolder folder) { m_documents = std::move(folder); }

    QUrl documentsFolder() const;
    QUrl suggestedExportFile() const;

    bool planned() const { return m_planned; }
    const QString& sourceName() const { return m_sourceName; }
    QList<ImportAddedRow> addedRows() const;
    QList<ImportReplacedRow> replacedRows() const;
    int unchangedCount() const { return m_plan.unchanged; }
    const QStringList& problems() const { return m_plan.problems; }
    bool canConfirm() const { return m_planned && m_plan.canApply(); }
    QString summary() const;
    const PayeeImportPlan& plan() const { return m_plan; }
    bool encodingQuestion() const { return m_planned && m_plan.unsureLikely.has_value(); }
    QList<EncodingChoice> encodingChoices() const;
    QString chosenEncoding() const;

    // Writes the whole book as a spreadsheet file (atomically). Returns whether it was written.
    Q_INVOKABLE bool exportTo(const QUrl& file);
    // Reads the file and plans the import; a file that cannot be used is a plan with a problem.
    Q_INVOKABLE void prepareImport(const QUrl& file);
    // Saves the planned payees in one write. Returns whether the book changed; a failed write
    // leaves the book as it was and reports the error.
    Q_INVOKABLE bool confirmImport();
    Q_INVOKABLE void cancelImport();
    // Plans the import of the same file again, read in the encoding (an encodingChoices code).
    Q_INVOKABLE void chooseEncoding(const QString& code);

    [[nodiscard]] NoticeBoard* notices() const { return m_notices.board(); }
    void setNotices(NoticeBoard* notices) {
        if (m_notices.setBoard(notices)) {
            emit noticesChanged();
        }
    }

signals:
    void payeeNotifierChanged();
    void planChanged();
    void noticesChanged();

private:
    void setPlan(bool planned, const QString& source, PayeeImportPlan plan);
    void plan(const QString& path, std::optional<text_encoding::Encoding> encoding);

    QPointer<PayeeNotifier> m_notifier;
    NoticeTarget m_notices;
    DocumentsFolder m_documents;
    bool m_planned = false;
    QString m_sourceName;
    PayeeImportPlan m_plan;
    // The file being planned, kept so that a chosen encoding reads the same bytes again.
    QString m_path;
    QByteArray m_bytes;
    std::optional<text_encoding::Encoding> m_encoding;
};

} // namespace kwitomat
