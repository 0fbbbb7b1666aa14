#pragma once
// The programs the exchange tests meet (scripts/setup installs them): Python with openpyxl and
// LibreOffice headless, run to their end.
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// A program run to its end; its standard output, or a null text when it did not end well.
inline QString runProgram(const QString& Program, const QStringList& Args)
{
    QProcess p;
    p.start(Program, Args);
    if (!p.waitForFinished(180000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        p.kill();
        ADD_FAILURE() << qPrintable(Program) << " " << qPrintable(Args.join(' ')) << ": "
                      << p.readAllStandardError().constData();
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline const char* const kPython = "/usr/bin/python3";

inline bool haveOpenpyxl() { return QProcess::execute(QLatin1String(kPython), {"-c", "import openpyxl"}) == 0; }

// A LibreOffice headless run: the files converted into OutDir (Filter as --convert-to takes it).
inline void libreOfficeConvert(const QString& Profile, const QString& Filter, const QString& OutDir,
                               const QStringList& Files)
{
    runProgram(QStandardPaths::findExecutable(QStringLiteral("soffice")),
               QStringList{QStringLiteral("-env:UserInstallation=file://") + Profile, "--headless", "--convert-to",
                           Filter, "--outdir", OutDir}
                   + Files);
}

inline bool haveLibreOfficeAndOpenpyxl()
{
    return !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty() && QFile::exists(QLatin1String(kPython))
        && haveOpenpyxl();
}
