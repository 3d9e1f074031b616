// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kwitomat {

// Writes a whole file beside its place and renames it over the old one, so a crash or a full
// disk leaves the old file or the new one, never half of it. Every byte is written, checked and
// synced to the disk before the rename: QSaveFile alone keeps small writes in its buffer and
// renames an empty file over the old one when the late flush fails. Throws kwitomat::Error
// whose text names the cause in Polish and the file ("Brak miejsca na dysku: …"); the old
// file then stays as it was.
void writeWholeFile(const QString& path, const QByteArray& bytes);

// Writes a new file in dir and never replaces one: "<stem><extension>" when no file of that
// name exists, else "<stem>_2<extension>", "<stem>_3<extension>" and so on. The bytes are
// written and synced under a temporary name and then linked to the chosen name, which fails
// rather than replaces when another writer took the name first; the next number is tried then.
// Returns the full path; throws kwitomat::Error like writeWholeFile.
QString writeNewFile(const QString& dir, const QString& stem, const QString& extension,
                     const QByteArray& bytes);

// Removes what a write killed half-way left in dir: the temporary files of writeWholeFile for
// the given targets and of writeNewFile, when they are older than a minute (a younger one may
// belong to a write still going on in another window). Returns the names removed. Never
// throws; a folder that cannot be read is left alone.
QStringList removeStaleTemporaryFiles(const QString& dir, const QStringList& targets);

// The Polish text for a failed write of path, from the system's error number:
// "Brak miejsca na dysku: /home/ola/Dokumenty/baza_adresowa.json".
QString writeFailure(int error, const QString& path);

} // namespace kwitomat
