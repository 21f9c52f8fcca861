/*
 * Holds the updater's window texts in three languages as constant tables, and picks one for the
 * current interface language. UpdaterTexts stores QStringView, so every entry must point at text
 * with static storage, as these literals have; a view of a temporary QString would dangle. Callers
 * get an owned QString through toString, either directly or through failure, which maps each
 * CheckFailure to its field. Callers fill the placeholders, so each translation must keep the
 * meaning of %1 and %2 that the header gives, even where the word order moves them.
 */
#include "updateframework/UpdaterTexts.h"

#include "framework/core/InterfaceLanguage.h"

namespace {

// English is one of the tables passed to TextsForLanguage and also the result when no table is
// chosen, so it must fill every field; a field left out would be an empty view and show as empty
// text.
const UpdaterTexts English = {
    .windowTitle = u"Software Update",
    .checking = u"Looking for a newer version of %1…",
    .cancel = u"Cancel",
    .upToDateHeading = u"%1 is up to date",
    .upToDate = u"You have version %1. The newest version available is %2.",
    .nothingOffered = u"You have version %1. No other version is offered at the moment.",
    .newerHeading = u"A newer version of %1 is available",
    .newerVersion = u"Version %1 (you have version %2)",
    .openPage = u"Open the Web Page",
    .pageNotOpened = u"The web page could not be opened. To visit it, copy this address into "
                     u"your web browser:\n%1",
    .close = u"Close",
    .failureHeading = u"The check for updates did not work",
    .unreachable = u"The update server could not be reached. Check that the computer is "
                   u"connected to the Internet, then try again later.",
    .timedOut = u"The update server did not answer in time. Please try again later.",
    .notFound = u"The update information was not found on the server. Please try again later.",
    .serverError = u"The update server reported a problem. Please try again later.",
    .insecure = u"The update server tried to send the check to an address that is not secure, "
                u"so it was stopped.",
    .untrusted = u"The identity of the update server could not be verified, so the check was "
                 u"stopped.",
    .tooLarge = u"The update server sent far more data than update information takes, so the "
                u"check was stopped.",
    .notAFeed = u"The update server answered with something that is not update information.",
};

// Designated initialisers must follow the declaration order of UpdaterTexts. A field added to the
// struct and left out here is value-initialised to an empty view and shows as empty in this
// language only.
const UpdaterTexts French = {
    .windowTitle = u"Mise à jour du logiciel",
    .checking = u"Recherche d'une nouvelle version de %1…",
    .cancel = u"Annuler",
    .upToDateHeading = u"%1 est à jour",
    .upToDate = u"Vous avez la version %1. La version la plus récente disponible est la %2.",
    .nothingOffered
    = u"Vous avez la version %1. Aucune autre version n'est proposée pour le moment.",
    .newerHeading = u"Une nouvelle version de %1 est disponible",
    .newerVersion = u"Version %1 (vous avez la version %2)",
    .openPage = u"Ouvrir la page web",
    .pageNotOpened = u"La page web n'a pas pu être ouverte. Pour la consulter, copiez cette "
                     u"adresse dans votre navigateur\u00a0:\n%1",
    .close = u"Fermer",
    .failureHeading = u"La recherche de mises à jour n'a pas abouti",
    .unreachable = u"Impossible de joindre le serveur des mises à jour. Vérifiez que "
                   u"l'ordinateur est connecté à Internet, puis réessayez plus tard.",
    .timedOut = u"Le serveur des mises à jour n'a pas répondu à temps. Réessayez plus tard.",
    .notFound = u"Les informations de mise à jour sont introuvables sur le serveur. Réessayez "
                u"plus tard.",
    .serverError = u"Le serveur des mises à jour a signalé un problème. Réessayez plus tard.",
    .insecure = u"Le serveur des mises à jour a voulu renvoyer la recherche vers une adresse "
                u"non sécurisée ; elle a donc été arrêtée.",
    .untrusted = u"L'identité du serveur des mises à jour n'a pas pu être vérifiée ; la "
                 u"recherche a donc été arrêtée.",
    .tooLarge = u"Le serveur des mises à jour a envoyé bien plus de données qu'une information "
                u"de mise à jour ; la recherche a donc été arrêtée.",
    .notAFeed = u"Le serveur des mises à jour a répondu par autre chose qu'une information de "
                u"mise à jour.",
};

// In newerVersion, %1 stays the newer version and %2 the program's own, as in the other tables,
// even though the words around them differ.
const UpdaterTexts German = {
    .windowTitle = u"Softwareaktualisierung",
    .checking = u"Suche nach einer neueren Version von %1…",
    .cancel = u"Abbrechen",
    .upToDateHeading = u"%1 ist auf dem neuesten Stand",
    .upToDate = u"Sie haben Version %1. Die neueste verfügbare Version ist %2.",
    .nothingOffered = u"Sie haben Version %1. Zurzeit wird keine andere Version angeboten.",
    .newerHeading = u"Eine neuere Version von %1 ist verfügbar",
    .newerVersion = u"Version %1 (Sie haben Version %2)",
    .openPage = u"Webseite öffnen",
    .pageNotOpened = u"Die Webseite konnte nicht geöffnet werden. Um sie aufzurufen, kopieren "
                     u"Sie diese Adresse in Ihren Webbrowser:\n%1",
    .close = u"Schließen",
    .failureHeading = u"Die Suche nach Updates hat nicht geklappt",
    .unreachable = u"Der Update-Server ist nicht erreichbar. Prüfen Sie, ob der Computer mit "
                   u"dem Internet verbunden ist, und versuchen Sie es später noch einmal.",
    .timedOut = u"Der Update-Server hat nicht rechtzeitig geantwortet. Bitte versuchen Sie es "
                u"später noch einmal.",
    .notFound = u"Die Update-Informationen wurden auf dem Server nicht gefunden. Bitte "
                u"versuchen Sie es später noch einmal.",
    .serverError = u"Der Update-Server hat einen Fehler gemeldet. Bitte versuchen Sie es später "
                   u"noch einmal.",
    .insecure = u"Der Update-Server wollte die Suche an eine unsichere Adresse umleiten; "
                u"deshalb wurde sie abgebrochen.",
    .untrusted = u"Die Identität des Update-Servers konnte nicht überprüft werden; deshalb "
                 u"wurde die Suche abgebrochen.",
    .tooLarge = u"Der Update-Server hat viel mehr Daten geschickt, als Update-Informationen "
                u"umfassen; deshalb wurde die Suche abgebrochen.",
    .notAFeed = u"Der Update-Server hat mit etwas geantwortet, das keine Update-Informationen "
                u"sind.",
};

} // namespace

QString UpdaterTexts::failure(CheckFailure why) const
{
    // Each enumerator maps to the field with the same meaning in this same table, so a failure
    // message follows whichever language CurrentUpdaterTexts chose.
    switch (why) {
    case CheckFailure::Unreachable:
        return unreachable.toString();
    case CheckFailure::TimedOut:
        return timedOut.toString();
    case CheckFailure::NotFound:
        return notFound.toString();
    case CheckFailure::ServerError:
        return serverError.toString();
    case CheckFailure::Insecure:
        return insecure.toString();
    case CheckFailure::Untrusted:
        return untrusted.toString();
    case CheckFailure::TooLarge:
        return tooLarge.toString();
    case CheckFailure::NotAFeed:
        return notAFeed.toString();
    }
    // Reached only for a value outside the named enumerators, such as one cast from an integer. It
    // then shows the unreachable text rather than nothing.
    return unreachable.toString();
}

const UpdaterTexts &CurrentUpdaterTexts()
{
    // A null result, which the header gives for a language without texts, falls back to English on
    // the next line. Either way the reference is to a namespace-scope constant, so it stays valid
    // for the whole run.
    const UpdaterTexts *texts = TextsForLanguage(English, French, German);
    return texts ? *texts : English;
}
