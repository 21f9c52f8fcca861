#pragma once

#include <QString>

// One release offered by an update feed.
class SUAppcastItemMBS
{
public:
    struct Fields
    {
        QString title;
        // The release's version; often a build number.
        QString versionString;
        // The version people read, as the feed gives it; empty when it gives
        // none.
        QString shortVersionString;
        QString dsaSignature;
        // The release's web page.
        QString infoURL;
        // The release notes, as the feed gives them.
        QString itemDescription;
    };

    explicit SUAppcastItemMBS(Fields fields);

    QString Title() const { return m_fields.title; }
    QString VersionString() const { return m_fields.versionString; }
    QString ShortVersionString() const { return m_fields.shortVersionString; }
    // The version shown to the user, and the one held against the program's
    // own: the short version, else the version.
    QString DisplayVersionString() const;
    QString DSASignature() const { return m_fields.dsaSignature; }
    QString InfoURL() const { return m_fields.infoURL; }
    QString ItemDescription() const { return m_fields.itemDescription; }

private:
    Fields m_fields;
};
