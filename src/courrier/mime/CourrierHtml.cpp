/*
 * Builds one HTML mail as a tree of MIME sections and writes it out with its headers. The
 * constructor lays down the fixed part of the tree, which SetContenuHtml fills and
 * AjouterPieceJointe extends, while recipients, subject and custom headers wait in fields until
 * EntetesEtContenu turns them into header lines. Finaliser has to run before that, since it alone
 * sets the date. The static methods for dates and typed addresses work without any mail.
 */
#include "courrier/mime/CourrierHtml.h"

#include "courrier/mime/EncodageEnteteMime.h"
#include "courrier/mime/OutilsAdresseMail.h"
#include "noyau/texte/Chaine.h"
#include "noyau/texte/EncodageAscii.h"
#include "noyau/texte/EncodageTexte.h"
#include "noyau/texte/EntiteHtml.h"
#include "noyau/texte/FragmentSgml.h"
#include "plateforme/Encodage.h"
#include "plateforme/Exceptions.h"
#include "plateforme/Format.h"

namespace {

struct TTypeMedia {
  const char16_t* Extension;
  const char16_t* TypeMedia;
};

// Searched from the top by TypeMediaDeExtension with an exact comparison, so extensions are
// written here in lower case and without the dot.
constexpr TTypeMedia CTypesMedia[] = {
    {u"txt", u"text/plain"},
    {u"htm", u"text/html"},
    {u"html", u"text/html"},
    {u"css", u"text/css"},
    {u"png", u"image/png"},
    {u"gif", u"image/gif"},
    {u"jpg", u"image/jpeg"},
    {u"jpeg", u"image/jpeg"},
    {u"bmp", u"image/bmp"},
    {u"tif", u"image/tiff"},
    {u"bz2", u"application/x-bzip"},
    {u"gz", u"application/x-gzip"},
    {u"tar", u"application/x-tar"},
    {u"zip", u"application/zip"},
    {u"aif", u"audio/aiff"},
    {u"aiff", u"audio/aiff"},
    {u"mid", u"audio/mid"},
    {u"midi", u"audio/mid"},
    {u"mp3", u"audio/mpeg"},
    {u"ogg", u"audio/ogg"},
    {u"wav", u"audio/wav"},
    {u"wma", u"audio/x-ms-wma"},
    {u"asf", u"video/x-ms-asf"},
    {u"asx", u"video/x-ms-asf"},
    {u"avi", u"video/avi"},
    {u"mpg", u"video/mpeg"},
    {u"mpeg", u"video/mpeg"},
    {u"wmv", u"video/x-ms-wmv"},
    {u"wmx", u"video/x-ms-wmx"},
    {u"xml", u"application/xml"},
    {u"xsl", u"application/xslt+xml"},
    {u"doc", u"application/msword"},
    {u"rtf", u"application/msword"},
    {u"xls", u"application/excel"},
    {u"pps", u"application/vnd.ms-powerpoint"},
    {u"ppt", u"application/vnd.ms-powerpoint"},
    {u"pdf", u"application/pdf"},
    {u"ai", u"application/postscript"},
    {u"eps", u"application/postscript"},
    {u"psd", u"image/psd"},
    {u"swf", u"application/x-shockwave-flash"},
    {u"ra", u"audio/vnd.rn-realaudio"},
    {u"ram", u"audio/x-pn-realaudio"},
    {u"rm", u"application/vnd.rn-realmedia"},
    {u"rv", u"video/vnd.rn-realvideo"},
    {u"exe", u"application/x-msdownload"},
};

// English whatever the user's language, as the mail date format requires. Sunday comes first
// because GetDateRfc822 indexes with the day number modulo 7.
constexpr const char16_t* CJours[] = {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};
constexpr const char16_t* CMois[] = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                     u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};

}  // namespace

// Corps and SectionHtml find their sections by position 0, so the body must be the first section
// added to the mail and the HTML part the first added to the body.
TCourrierHtml::TCourrierHtml(const String& AFrontiere)
    : TObjetMime(Format(u"multipart/mixed; boundary=\"%s\""_s, {AFrontiere}), String()) {
  SetSeparateur(AFrontiere);
  SetReduireSiUneSeuleSection(true);
  // Nested multiparts need distinct boundaries, or a reader would take the end of a body part for
  // the end of a part of the mail: "X" gives "X_Corps" for the body.
  const String FrontiereCorps = AFrontiere + u"_Corps"_s;
  TObjetMime* LCorps = AjouterSection(
      Format(u"multipart/related; type=\"%0:s\"; boundary=\"%1:s\""_s, {u"text/html"_s, FrontiereCorps}), String());
  LCorps->SetSeparateur(FrontiereCorps);
  LCorps->SetReduireSiUneSeuleSection(true);
  LCorps->AjouterSection(u"text/html; charset=\"us-ascii\""_s, u"7bit"_s);
}

void TCourrierHtml::AjouterDestinataireDeGenre(const TypeNomEtAdresseEMail& ADestinataire,
                                               TypeGenreDestinataireEMail AGenre) {
  FDestinataires[AGenre] << ADestinataire;
}

void TCourrierHtml::AjouterDestinatairesDeGenre(const TypeNomsEtAdressesEMail& ADestinataires,
                                                TypeGenreDestinataireEMail AGenre) {
  FDestinataires[AGenre] << ADestinataires;
}

void TCourrierHtml::AjouterEntetePersonnalise(const String& AEntete) { FEntetesSup << AEntete; }

String TCourrierHtml::ContenuHtml() const {
  return DecoderEntitesNommees(SectionHtml()->Contenu(), GetEntitesHtml(), true);
}

void TCourrierHtml::SetContenuHtml(const String& AHtml) {
  TEncodageAscii Ascii;
  // The section is declared us-ascii and 7bit by the constructor, so no character beyond ASCII may
  // reach its content.
  SectionHtml()->SetContenu(RemplacerCaracteresNonEncodables(AHtml, &Ascii, GetEntitesHtml()));
}

// The cleaned name goes into the headers, but the media type is read from the extension of the
// name as given. Empty data still adds a section, with its headers and no content set.
TObjetMime* TCourrierHtml::AjouterPieceJointe(const TBytes& AOctets, const String& ANom) {
  const String Nom = NomFichierValide(ANom);
  TObjetMime* Section = AjouterSection(
      TypeMediaDeExtension(ExtraireExtension(ANom)) + u"; "_s + Format(u"name=\"%s\""_s, {Nom}), u"base64"_s);
  Section->AjouterEntete(Format(u"Content-Description: %s"_s, {Nom}));
  Section->AjouterEntete(Format(u"Content-Disposition: attachment; filename=\"%s\""_s, {Nom}));
  if (!AOctets.isEmpty()) Section->SetContenu(EncoderEnBase64(AOctets));
  FAvecAttachement = true;
  return Section;
}

// Writes the headers in a fixed order, then lets the MIME tree produce the rest. Only the direct
// and copy lists become headers: blind-copy recipients leave no trace in the text, so the sending
// side has to take them from Destinataires.
String TCourrierHtml::EntetesEtContenu(const TypeInfoExpediteurSmtp& AExpediteur) const {
  QStringList Entetes;
  Entetes << u"From: "_s + EncoderNomEtAdresse(AExpediteur.NomEtAdresse);
  if (!AExpediteur.AdresseReponse.isEmpty()) Entetes << u"Reply-To: "_s + AExpediteur.AdresseReponse;
  if (!FDeLaPartDe.isEmpty()) Entetes << u"Sender: "_s + FDeLaPartDe;
  AjouterEnteteAdresses(Entetes, u"TO"_s, FDestinataires[TypeGenreDestinataireEMail::gdeDirect]);
  AjouterEnteteAdresses(Entetes, u"CC"_s, FDestinataires[TypeGenreDestinataireEMail::gdeEnCopie]);
  Entetes << u"Subject: "_s + FObjet << u"Date: "_s + FDateRfc822 << u"X-Mailer: "_s + FNomMailer
          << u"Message-ID: <"_s + FIdentifiant + u'>' << FEntetesSup;
  return EnChaine(Entetes, true);
}

String TCourrierHtml::FinHTML() { return u"  </body>\r\n</html>"_s; }

String TCourrierHtml::GetDateRfc822() { return GetDateRfc822(QDateTime::currentDateTime()); }

String TCourrierHtml::GetDateRfc822(const QDateTime& AMoment) {
  const QDate Date = AMoment.date();
  const QTime Heure = AMoment.time();
  // Qt numbers days from 1 (Monday) to 7 (Sunday), so the modulo brings Sunday to index 0; months
  // run from 1 to 12, hence the subtraction.
  String Texte = Format(u"%0:s, %1:.2d %2:s %3:.4d %4:.2d:%5:.2d:%6:.2d"_s,
                        {CJours[Date.dayOfWeek() % 7], Date.day(), CMois[Date.month() - 1], Date.year(), Heure.hour(),
                         Heure.minute(), Heure.second()});
  // UTC = local time + Ecart.
  Integer Ecart = -AMoment.offsetFromUtc() / 60;
  // The sign is turned round because Ecart is what must be added to local time to reach UTC. Two
  // hours ahead gives -120, written "+0200"; three and a half hours behind gives 210, written
  // "-0330". Zero is written "+0000".
  if (Ecart <= 0) {
    Texte += u" +"_s;
    Ecart = -Ecart;
  } else {
    Texte += u" -"_s;
  }
  return Texte + Format(u"%0:.2d%1:.2d"_s, {Ecart / 60, Ecart % 60});
}

String TCourrierHtml::ExtraireExtension(const String& ANomFichier) {
  // The first dot counts, not the last: "archive.tar.gz" gives "tar.gz", which is not in the media
  // type table and so gets the general type.
  const qsizetype Point = ANomFichier.indexOf(u'.');
  return Point < 0 ? String() : ANomFichier.mid(Point + 1);
}

// Reads the text one character at a time with two states, inside double quotes and inside angle
// brackets. Addresses gather in a local list and reach AResultat only once the whole text is
// accepted, so a failure halfway leaves it empty. A blank text succeeds with no address.
bool TCourrierHtml::TryConstruireNomsEtAdressesEMail(const String& APrenom, const String& ANom, const String& ATexte,
                                                     TypeNomsEtAdressesEMail& AResultat) {
  AResultat.clear();
  const String Prenom = Rogner(APrenom);
  const String Nom = Rogner(ANom);
  // When one of the two is empty the other stands alone, without a stray space.
  const String NomAffiche = Prenom.isEmpty() || Nom.isEmpty() ? Prenom + Nom : Prenom + u' ' + Nom;
  QStringList Adresses;
  String Jeton;
  bool Guillemets = false;
  bool Chevrons = false;
  // Closes the current token. A blank one is accepted and ignored, so doubled or trailing
  // separators do no harm; false means a malformed address.
  const auto AjouterJeton = [&] {
    const String Adresse = Rogner(Jeton);
    Jeton.clear();
    if (Adresse.isEmpty()) return true;
    if (!TOutilsAdresseMail::EstCorrectementFormee(Adresse)) return false;
    Adresses << Adresse;
    return true;
  };
  for (const QChar C : ATexte) {
    if (C == u'"') {
      if (Chevrons) return false;
      Guillemets = !Guillemets;
    } else if (Guillemets) {
      // Quoted text is dropped, separators included: a ";" inside a quoted name does not split the
      // entry. The name shown comes from APrenom and ANom.
      continue;
    } else if (C == u',' || C == u'/' || C == u';') {
      // A separator between angle brackets refuses the whole text.
      if (Chevrons || !AjouterJeton()) return false;
    } else if (C == u'<') {
      if (Chevrons) return false;
      Chevrons = true;
    } else if (C == u'>') {
      if (!Chevrons || !TOutilsAdresseMail::EstCorrectementFormee(Jeton)) return false;
      Chevrons = false;
      Adresses << Jeton;
      // Emptied so that a separator following the ">" meets a blank token and does not add the
      // address twice.
      Jeton.clear();
    } else {
      Jeton += C;
    }
  }
  // The end of the text acts as a last separator; a quote or bracket still open refuses
  // everything.
  if (Guillemets || Chevrons || !AjouterJeton()) return false;
  for (const String& Adresse : Adresses)
    AResultat << TypeNomEtAdresseEMail(NomAffiche, Adresse);
  return true;
}

TypeNomsEtAdressesEMail TCourrierHtml::ConstruireNomsEtAdressesEMail(const String& APrenom, const String& ANom,
                                                                     const String& ATexte) {
  TypeNomsEtAdressesEMail Resultat;
  // The message quotes the whole typed text, not just the address at fault.
  if (!TryConstruireNomsEtAdressesEMail(APrenom, ANom, ATexte, Resultat))
    throw Exception(CourrierHtml_RS_AdresseMalFormee_S, {ATexte});
  return Resultat;
}

// One line per address, in the folded form of mail headers: a line starting with a tab continues
// the one before. Three addresses give "TO: a,", then tab "b,", then tab "c". An empty list writes
// no header at all.
void TCourrierHtml::AjouterEnteteAdresses(QStringList& AEntetes, const String& ANom,
                                          const TypeNomsEtAdressesEMail& AAdresses) {
  for (qsizetype I = 0; I < AAdresses.size(); ++I) {
    const String Debut = I == 0 ? ANom + u": "_s : u"\t"_s;
    const String Fin = I + 1 < AAdresses.size() ? u","_s : String();
    AEntetes << Debut + EncoderNomEtAdresse(AAdresses[I]) + Fin;
  }
}

String TCourrierHtml::TypeMediaDeExtension(const String& AExtension) {
  for (const TTypeMedia& Type : CTypesMedia)
    if (AExtension == QStringView(Type.Extension)) return QString::fromUtf16(Type.TypeMedia);
  return u"application/octet-stream"_s;
}

String TCourrierHtml::EncoderNomEtAdresse(const TypeNomEtAdresseEMail& ANomEtAdresse) {
  // Formatting comes before encoding, so any quotes around the name are part of the text; passing
  // true keeps them together, all plain or all encoded.
  return TEncodageEnteteMime::EncoderEntete(FormaterNomEtAdresse(ANomEtAdresse), true);
}
