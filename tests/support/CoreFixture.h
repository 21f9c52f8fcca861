#pragma once

#include "app/App.h"
#include "app/recent/RecentFilesModule.h"
#include "app/texts/AutoLangModule.h"
#include "support/AppFixture.h"
#include "support/FakeServices.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <functional>

// The recent-files store as "key=path" rows.
QStringList RecentRows();

// The lines of a version-5 preferences file whose language line says French,
// with 20 rabbits unless told otherwise; the count line says how many paths
// follow unless told otherwise.
QStringList Prefs(const QStringList &paths, const QString &flag = "0",
                  const QString &rabbits = "20", const QString &top = "340",
                  const QString &count = QString());

// A started application with a fixed system language (German unless told),
// an English locale, a fake page setup and a fake network, and helpers for
// the preferences file and for documents.
class CoreFixture : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        m_savedLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        network.interfaces = {{"192.168.1.20", "02:00:00:00:00:01", "255.255.255.0"}};
        // The recent-files globals outlive the windows: start each run afresh.
        RecentCount = 0;
        RecentStoredIndex = -1;
        useTestResources();
    }

    void TearDown() override
    {
        AppFixture::TearDown();
        QLocale::setDefault(m_savedLocale);
    }

    // Ends this run and starts a fresh one in the same folders.
    void restart()
    {
        TearDown();
        SetUp();
    }

    QString prefsFile() const { return prefsFolder() + "/Quorvellia/MacPrefsTumbledrake.txt"; }

    void writePrefs(const QStringList &lines)
    {
        QDir().mkpath(prefsFolder() + "/Quorvellia");
        QFile file(prefsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write((lines.join('\n') + (lines.isEmpty() ? "" : "\n")).toUtf8());
    }

    QByteArray prefsBytes() const
    {
        QFile file(prefsFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList prefsLines() const
    {
        return QString::fromUtf8(prefsBytes()).split('\n', Qt::SkipEmptyParts);
    }

    // Runs what as an ordinary user who owns the preferences folder and what
    // it holds. Root passes over file modes, so a run as root hands them to
    // nobody and gives up its effective user id meanwhile.
    void asOrdinaryUser(const std::function<void()> &what);

    // Runs what as on a full disk: no file may grow past a few bytes.
    void onAFullDisk(const std::function<void()> &what);

    // Creates a document at docs/<relative> and gives its absolute path.
    QString makeDocument(const QString &relative)
    {
        const QString path = temp.path() + "/docs/" + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

    FakeNetwork network;
    FakePrinterSetupFactory printers;

private:
    QLocale m_savedLocale;
    const fw::ScopedOverride<std::optional<QStringList>> m_languages {SystemLanguagesSeam,
                                                                      QStringList {"de"}};
};
