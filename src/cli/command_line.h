// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCommandLineParser>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace kwitomat::cli {

// The options of one command, read by QCommandLineParser: "--opt value", "--opt=value", a short
// option's value glued to it ("-oplik.pdf", "-Pbiuro"), "-" as a file and "--" ending the
// options. Its own messages are English, so each usage error is told here in Polish, the way
// the rest of the command line speaks.
class CommandLine {
public:
    // `command` names the command in messages ("render" gives "zobacz: kwitomat render --help");
    // empty for the program itself. Every command knows --help and -h.
    explicit CommandLine(QString command);

    // A switch, such as {"csv"}.
    void addFlag(const QStringList& names);
    // An option with a value; `whenMissing` is the message for the option given last without
    // one, such as "po -o podaj nazwę pliku PDF".
    void addValue(const QStringList& names, const QString& whenMissing);
    // An argument such as "-5" or "-0,50" is a value (a negative amount) rather than an option.
    void takeNegativeNumbersAsArguments() { negativeNumbers_ = true; }
    // Everything after the first argument that is not an option belongs to that argument: the
    // program's own options stop at the command's name.
    void stopAtFirstArgument();

    // Reads the arguments after the command's name. False on a usage error, told by error();
    // --help is still seen then, so that asking for help always gets it.
    bool parse(const QStringList& arguments);
    QString error() const { return error_; }

    bool helpAsked() const;
    bool isSet(const QString& name) const;
    // The last value given; empty when the option is missing.
    QString value(const QString& name) const;
    QStringList arguments() const;

private:
    // The argument as typed that holds the option QCommandLineParser could not place.
    QString spelled(const QString& name, const QStringList& arguments) const;
    QString seeHelp() const;

    QString command_;
    QCommandLineParser parser_;
    std::vector<QCommandLineOption> values_;
    QStringList flagNames_;
    QHash<QString, QString> whenMissing_;
    bool negativeNumbers_ = false;
    QString error_;
};

} // namespace kwitomat::cli
