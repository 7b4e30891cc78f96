#include "noyau/texte/FragmentSgml.h"

#include "noyau/texte/Chaine.h"
#include "noyau/texte/EncodageTexte.h"
#include "noyau/texte/EntiteSgml.h"
#include "plateforme/Exceptions.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

String EchapperXml(const String& ATexte, bool AGuillemets) {
  String Resultat = ATexte;
  Resultat.replace(u'&', u"&amp;"_s).replace(u'<', u"&lt;"_s).replace(u'>', u"&gt;"_s);
  if (AGuillemets) Resultat.replace(u'"', u"&quot;"_s);
  return Resultat;
}

String DesechapperXml(const String& ATexte, bool AGuillemets) {
  String Resultat = ATexte;
  if (AGuillemets) Resultat.replace(u"&quot;"_s, u"\""_s);
  Resultat.replace(u"&gt;"_s, u">"_s).replace(u"&lt;"_s, u"<"_s).replace(u"&amp;"_s, u"&"_s);
  return Resultat;
}

// Every "&" opens an entity that runs to the next ";", so the text is plain runs and entities side by side
// and a single pass gives what replacing each entity everywhere would.
String DecoderEntitesNommees(const String& ATexte, const TEntitesSgml& AEntites, bool AAuDessusDe127) {
  if (ATexte.lastIndexOf(u'&') > ATexte.lastIndexOf(u';'))
    throw Exception(FragmentSgml_RS_EntiteNonTerminee_S, {ATexte});
  // Replacement of each name met; no value means the entity stays as written.
  QHash<QStringView, std::optional<String>> Remplacements;
  String Resultat;
  Resultat.reserve(ATexte.size());
  const QStringView Texte(ATexte);
  qsizetype Debut = 0;
  for (qsizetype Esperluette = Texte.indexOf(u'&'); Esperluette >= 0; Esperluette = Texte.indexOf(u'&', Debut)) {
    const qsizetype Fin = Texte.indexOf(u';', Esperluette);
    const QStringView Nom = Texte.sliced(Esperluette + 1, Fin - Esperluette - 1);
    auto Trouve = Remplacements.constFind(Nom);
    if (Trouve == Remplacements.cend()) {
      const IEntiteSgml Entite = AEntites.ChercherEntiteParNom(Nom.toString());
      std::optional<String> Remplacement;
      if (!AAuDessusDe127 || Entite->GetCaractere() > 127) Remplacement = Entite->GetTexte();
      Trouve = Remplacements.insert(Nom, Remplacement);
    }
    Resultat += Texte.sliced(Debut, Esperluette - Debut);
    Resultat += Trouve->has_value() ? Trouve->value() : Texte.sliced(Esperluette, Fin - Esperluette + 1).toString();
    Debut = Fin + 1;
  }
  Resultat += Texte.sliced(Debut);
  return Resultat;
}

// One character at a time: the first that the round trip changes, replaced everywhere, until the text passes.
String RemplacerCaracteresNonEncodables(const String& ATexte, TEncoding* AEncodage, const TEntitesSgml& AEntites) {
  String Resultat = ATexte;
  for (;;) {
    const String AllerRetour = ConvertirParEncodage(Resultat, AEncodage);
    if (AllerRetour == Resultat) return Resultat;
    const QList<uint> Avant = Resultat.toUcs4();
    const QList<uint> Apres = AllerRetour.toUcs4();
    const auto Difference =
        std::mismatch(Avant.cbegin(), Avant.cbegin() + std::min(Avant.size(), Apres.size()), Apres.cbegin());
    if (Difference.first == Avant.cbegin() + std::min(Avant.size(), Apres.size()))
      throw Exception(FragmentSgml_RS_DifferenceNonTrouvee);
    const IEntiteSgml Entite = AEntites.ChercherEntiteParCaractere(*Difference.first);
    String Remplace = Resultat;
    Remplace.replace(Entite->GetTexte(), Entite->GetFormeNommee());
    // A character that the text does not hold as such (a lone surrogate read as U+FFFD) would loop forever.
    if (Remplace == Resultat) throw Exception(FragmentSgml_RS_DifferenceNonTrouvee);
    Resultat = Remplace;
  }
}

QRegularExpression TOptimInitRegEx::RegEx() {
  static const QRegularExpression Balise(u"<\\/?\\w[^>]*>"_s);
  return Balise;
}

String SupprimerBalises(const String& ATexte, bool ACompacter) {
  String Resultat = ATexte;
  Resultat.replace(TOptimInitRegEx::RegEx(), u" "_s);
  if (!ACompacter) return Resultat;
  Resultat.replace(u"  "_s, u" "_s);
  return Rogner(Resultat);
}
