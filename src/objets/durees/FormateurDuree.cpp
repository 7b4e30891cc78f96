/*
 * Holds the text tools that the duration formatters share, and builds the error they return for a
 * text they cannot read. Writing goes through the digit grouping and padding helpers. Reading
 * moves a caller's position forward through runs of accepted characters, so successive calls take
 * the text apart from left to right.
 */
#include "objets/durees/FormateurDuree.h"

#include "plateforme/ChaineRessource.h"
#include "plateforme/FormatSettings.h"

inline constexpr TChaineRessource FormateurDuree_RS_ErreurChaineEnDuree_S{
    u"Impossible de convertir en durée la chaîne \"%s\".", u"FormateurDuree_RS_ErreurChaineEnDuree_S"};

IRef<IErreur> TErreurChaineEnDuree::Create(const QString& AChaine) {
  TErreurChaineEnDuree* const Erreur = Creer<TErreurChaineEnDuree>();
  Erreur->FMessage = Format(FormateurDuree_RS_ErreurChaineEnDuree_S, {AChaine});
  return Erreur;
}

IRef<IErreur> TErreurChaineEnDuree::Create(const QString& AChaine, const QString& AFormat,
                                           std::initializer_list<TVarRec> AArgs) {
  TErreurChaineEnDuree* const Erreur = Creer<TErreurChaineEnDuree>();
  // The detail is formatted apart from the sentence that quotes AChaine, so a percent sign typed
  // by the user is never read as part of AFormat.
  Erreur->FMessage = Format(FormateurDuree_RS_ErreurChaineEnDuree_S, {AChaine}) + u' ' + Format(AFormat, AArgs);
  return Erreur;
}

QString TCustomFormateurDuree::InsererSeparateurMilliers(const QString& ANombre, const QString& ASeparateur) {
  if (ASeparateur.isEmpty()) return ANombre;
  qsizetype FinEntier = ANombre.indexOf(FormatSettings.DecimalSeparator);
  if (FinEntier < 0) FinEntier = ANombre.size();
  // A leading minus is not a digit: with a blank as separator "-123456" gives "-123 456", where
  // counting the sign would give "- 123 456".
  const qsizetype DebutChiffres = ANombre.startsWith(u'-') ? 1 : 0;
  QString Texte = ANombre.mid(FinEntier);
  qsizetype Debut = FinEntier;
  // Goes from right to left, starting before the decimals: "1234567" leaves "1", then " 234" and "
  // 567". The strict comparison avoids a separator in front of the first digit.
  while (Debut - DebutChiffres > 3) {
    Debut -= 3;
    Texte.prepend(ASeparateur + ANombre.mid(Debut, 3));
  }
  return ANombre.left(Debut) + Texte;
}

QString TCustomFormateurDuree::EntierAvecSeparateur(Int64 AValeur, const QString& ASeparateur) {
  return InsererSeparateurMilliers(QString::number(AValeur), ASeparateur);
}

// Pads without cutting: 5 gives "05", 123 stays "123".
QString TCustomFormateurDuree::DeuxChiffres(Int64 AValeur) { return QString::number(AValeur).rightJustified(2, u'0'); }

QString TCustomFormateurDuree::LireCaracteres(const QString& AChaine, const QString& AAutorises, const QString& AGardes,
                                              qsizetype& APosition, qsizetype& APremierRetire) {
  QString Lus;
  APremierRetire = -1;
  // Stops on the first character outside AAutorises and leaves APosition there. With digits and
  // "." accepted but only digits kept, "1.234h" returns "1234", with APosition 5 and
  // APremierRetire 1.
  for (; APosition < AChaine.size() && AAutorises.contains(AChaine.at(APosition)); ++APosition) {
    const QChar C = AChaine.at(APosition);
    if (AGardes.contains(C))
      Lus += C;
    else if (APremierRetire < 0)
      APremierRetire = APosition;
  }
  return Lus;
}

QString TCustomFormateurDuree::LireCaracteresGardes(const QString& AChaine, const QString& ACaracteres,
                                                    qsizetype& APosition) {
  qsizetype Retire;
  return LireCaracteres(AChaine, ACaracteres, ACaracteres, APosition, Retire);
}

QString TCustomFormateurDuree::Masque(std::initializer_list<QString> ATextes) {
  QString Texte;
  // LireCaracteres looks characters up case-sensitively, so both cases must be in the mask for "H"
  // and "h" to be accepted alike.
  for (const QString& T : ATextes)
    Texte += T.toUpper() + T.toLower();
  return Texte;
}

IRef<IErreur> TCustomFormateurDuree::Echec(const IRef<IErreur>& AErreur, TypeDuree& ADuree) {
  ADuree = DureeInvalide;
  return AErreur;
}
