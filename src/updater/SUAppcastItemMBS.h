#pragma once

#include <QString>

// One release offered by an update feed.
class SUAppcastItemMBS
{
public:
    struct Fields
    {
        QString title;
        // The version compared with the program's own.
        QString versionString;
        // The version shown to the user; the compared one when the feed gives none.
        QString displayVersionString;
        QString dsaSignature;
        // The release's web page.
        QString infoURL;
        // The release notes, as the feed gives them.
        QString itemDescription;
    };

    explicit SUAppcastItemMBS(Fields fields);

    QString Title() const { return m_fields.title; }
    QString VersionString() const { return m_fields.versionString; }
    QString DisplayVersionString() const { return m_fields.displayVersionString; }
    QString DSASignature() const { return m_fields.dsaSignature; }
    QString InfoURL() const { return m_fields.infoURL; }
    QString ItemDescription() const { return m_fields.itemDescription; }

private:
    Fields m_fields;
};
