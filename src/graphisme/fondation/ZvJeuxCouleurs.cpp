/*
 * Builds the colour sets from constants and describes a colour in words. GetJeuxCouleurs makes a
 * new vector at each call, in a fixed order. DecrireCouleur searches that list first, then a few
 * greys, and puts the text from TexteCouleur in front of what it found.
 */
#include "graphisme/fondation/ZvJeuxCouleurs.h"

#include "plateforme/Format.h"

namespace {

TJeuxCouleurs Jeu(const String& ANom, Cardinal AClaire, Cardinal AMoyen, Cardinal AFonce, Cardinal ASombre) {
  return {CouleurHtml(AClaire), CouleurHtml(AMoyen), CouleurHtml(AFonce), CouleurHtml(ASombre), ANom};
}

// The platform's text of a colour: its name when it has one, else its value in hexadecimal.
String TexteCouleur(TColor ACouleur) {
  struct TNom {
    TColor Couleur;
    const char16_t* Nom;
  };
  static constexpr TNom Noms[] = {{clBlack, u"clBlack"}, {clMaroon, u"clMaroon"},   {clGreen, u"clGreen"},
                                  {clOlive, u"clOlive"}, {clNavy, u"clNavy"},       {clPurple, u"clPurple"},
                                  {clTeal, u"clTeal"},   {clGray, u"clGray"},       {clSilver, u"clSilver"},
                                  {clRed, u"clRed"},     {clLime, u"clLime"},       {clYellow, u"clYellow"},
                                  {clBlue, u"clBlue"},   {clFuchsia, u"clFuchsia"}, {clAqua, u"clAqua"},
                                  {clWhite, u"clWhite"}, {clNone, u"clNone"}};
  for (const TNom& Nom : Noms)
    if (Nom.Couleur == ACouleur) return QString::fromUtf16(Nom.Nom);
  // The step through Cardinal keeps the value to 32 bits, so a colour with its top bit set prints
  // as eight digits instead of being sign-extended to sixteen.
  return Format(u"$%.8x"_s, {Int64(Cardinal(ACouleur))});
}

}  // namespace

// TGestionSkin removes the grey, neutral and RS_JeuKiv sets by name, so renaming one of them here
// means changing that filter too. The order decides which set DecrireCouleur reports for a shared
// colour.
std::vector<TJeuxCouleurs> GetJeuxCouleurs() {
  return {Jeu(u"GRIS"_s, 0xC7C7C7, 0xB3B3B3, 0x737373, 0x555555),
          JeuCouleursNeutre(),
          Jeu(RS_JeuFramboise, 0xEDD5DB, 0xF8C2CD, 0xB9335F, 0x911C42),
          Jeu(RS_JeuFraise, 0xF1D7D9, 0xFFB5B9, 0xC23B44, 0x972028),
          Jeu(RS_JeuCitrouille, 0xEED7CC, 0xFAB99D, 0xD05722, 0xAC4011),
          Jeu(RS_JeuMandarine, 0xF1DBBD, 0xFFCA80, 0xE18400, 0xB96103),
          Jeu(RS_JeuMure, 0xEAD7E3, 0xE4C1D8, 0x9D447F, 0x6B174E),
          Jeu(RS_JeuLavande, 0xE9DFEE, 0xDCC5F7, 0x8855A3, 0x6A3288),
          Jeu(RS_JeuPrune, 0xDCD9ED, 0xC8BAF6, 0x705CB1, 0x49358C),
          Jeu(RS_JeuBleu, 0xDAE5F2, 0xB5D6F9, 0x3273B5, 0x114B88),
          Jeu(RS_JeuBleuOcean, 0xDAE5F2, 0xAAE0F0, 0x0281A6, 0x045F79),
          Jeu(RS_JeuBleuCanard, 0xD4E9E9, 0x9EDEDC, 0x158786, 0x096665),
          Jeu(RS_JeuEmeraude, 0xD1E9DA, 0xA1E5C6, 0x0A9B6A, 0x057C54),
          Jeu(RS_JeuFeuille, 0xDBE4C8, 0xCDE893, 0x699A00, 0x547A04),
          Jeu(RS_JeuTaupe, 0xE4DADD, 0xCCBEC2, 0x877379, 0x6F5960),
          Jeu(RS_JeuChocolat, 0xE2DCCD, 0xDECB95, 0x937A33, 0x7A6321),
          Jeu(RS_JeuKiv, 0xD39F27, 0xB58E33, 0x7A5C0D, 0x7A5C0D)};
}

TJeuxCouleurs JeuCouleursNeutre() { return Jeu(u"NEUTRE"_s, 0xE2E2E2, 0xD9DBDC, 0x6B6E77, 0x4B4B4B); }

TJeuxCouleurs JeuCouleursIdentiteKiv() { return Jeu(RS_JeuIdentiteKiv, 0xCCD3FF, 0x7B90FA, 0x3248D0, 0x314596); }

// Has an empty name and is not part of GetJeuxCouleurs, so neither a search by name in that list
// nor DecrireCouleur finds it.
TJeuxCouleurs JeuCouleursIdentiteAttente() { return Jeu(String(), 0xC1E3DE, 0x68BFAE, 0x008673, 0x247267); }

// The first match wins, by set and then from Claire to Sombre. 0xDAE5F2 is the Claire of both
// RS_JeuBleu and RS_JeuBleuOcean and is reported for RS_JeuBleu, which comes first.
String DecrireCouleur(TColor ACouleur) {
  String Description;
  for (const TJeuxCouleurs& Jeu : GetJeuxCouleurs()) {
    const std::pair<TColor, const char16_t*> Roles[] = {
        {Jeu.Claire, u"Claire"}, {Jeu.Moyen, u"Moyen"}, {Jeu.Fonce, u"Fonce"}, {Jeu.Sombre, u"Sombre"}};
    for (const auto& [Couleur, Role] : Roles)
      if (Couleur == ACouleur) {
        Description = Format(u"[JC%s] %s"_s, {Jeu.Nom, QString::fromUtf16(Role)});
        break;
      }
    // The break above leaves only the loop over the roles; this one ends the loop over the sets.
    if (!Description.isEmpty()) break;
  }
  if (Description.isEmpty()) {
    // The numbers are arguments for Gris, not positions in this array; entry 3 has no label, so it
    // is not looked for.
    const std::pair<Integer, const char16_t*> Neutres[] = {
        {0, u"Light"}, {1, u"Legere"}, {2, u"Legere2"}, {4, u"Moyen1"}, {5, u"Moyen2"}};
    for (const auto& [Entree, Role] : Neutres)
      if (Gris(Entree) == ACouleur) {
        Description = Format(u"[JC%s] %s"_s, {u"Neutre"_s, QString::fromUtf16(Role)});
        break;
      }
  }
  // With no match Description is empty, and the result is the colour's text followed by a space.
  return Format(u"%s %s"_s, {TexteCouleur(ACouleur), Description});
}
