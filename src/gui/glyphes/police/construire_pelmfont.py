#!/usr/bin/python3
"""Builds the icon font "Pelm-Font" from Font Awesome 4.7 (Debian's fonts-font-awesome).

construire_pelmfont.py <fontawesome-webfont.ttf> <ZvPelmFontCodes.h> <sortie.ttf>

Every glyph code named in ZvPelmFontCodes.h gets an outline:
- U+F000 to U+F2D4: the Font Awesome glyph at the same code (the codes are Font Awesome 4's);
- U+E900 to U+EA52: the Font Awesome glyph named in SUBSTITUTS when there is one, else the placeholder;
- the placeholder is a drawn box crossed by a diagonal, so that a glyph the font lacks still shows.
"""

import re
import sys

from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.subset import Options, Subsetter
from fontTools.ttLib import TTFont

# The program's own pictograms drawn with the nearest Font Awesome glyph (by Font Awesome 4 code).
SUBSTITUTS = {
    "observation": 0xF0F6, "encouragement": 0xF164, "cantine_accompagnement": 0xF0F5, "plat": 0xF0F5,
    "casier": 0xF187, "communiquer": 0xF0E6, "ical": 0xF073, "doc_telech": 0xF019, "bulletin": 0xF15C,
    "contenu_cours": 0xF02D, "feuille_appel": 0xF0CB, "notes_etoile": 0xF005, "releve_notes": 0xF0CA,
    "taf": 0xF0F2, "vs": 0xF06A, "clic": 0xF245, "contact_vs": 0xF0E0, "editeur": 0xF044, "utilisateur": 0xF007,
    "appariteur": 0xF007, "enseignant_prof": 0xF0C0, "parents": 0xF0C0, "eleve": 0xF19D, "entreprise": 0xF1AD,
    "academie": 0xF19C, "absences": 0xF017, "intervenants": 0xF0C0, "cours_annule": 0xF05E, "punition": 0xF071,
    "nouvel_evenement": 0xF271, "retard": 0xF017, "competence_absent": 0xF235, "tel_fax": 0xF1AC,
    "tel_urgence": 0xF095, "etiquette": 0xF02B, "incident": 0xF071, "calendar_empty": 0xF133,
    "tres_satisfait": 0xF118, "insatisfait": 0xF11A, "tres_insatisfait": 0xF119, "chaine": 0xF0C1,
    "sens_interdit": 0xF05E, "copier_liste": 0xF0C5, "diagramme": 0xF080, "double_check": 0xF00C,
    "qr_code": 0xF029, "nouveau_document": 0xF15B, "pdf": 0xF1C1, "stats": 0xF080, "notdef": None,
    "fiche_cours_partage": 0xF1E0, "piece_jointe": 0xF0C6, "kiv_permanence": 0xF254, "fermeture_widget": 0xF00D,
    "info_widget": 0xF05A, "disquette_pleine": 0xF0C7, "fleche_suivant": 0xF054, "fleche_precedent": 0xF053,
    "fleche_num_gauche": 0xF0D9, "fleche_num_bas": 0xF0D7, "pastille_evaluation": 0xF111, "check_fin": 0xF00C,
    "case_on": 0xF046, "radio_on": 0xF192, "radio_off": 0xF10C, "info_sondage_publier": 0xF0AC,
    "case_inactive": 0xF096, "text": 0xF031, "pinceau": 0xF1FC, "ne_pas_deranger": 0xF05E, "plus_cercle": 0xF055,
    "egal": 0xF0C9, "fleche_bas": 0xF063, "fiche_T": 0xF15B, "photo": 0xF030, "menu_burger": 0xF0C9,
    "rond": 0xF111, "filtre": 0xF0B0, "signature": 0xF040, "fleche_droite": 0xF061, "ecole": 0xF19C,
    "lien_entrepartie": 0xF0C1, "pause": 0xF04C, "cle": 0xF084, "puzzle": 0xF12E, "livret_competence": 0xF091,
    "reglages": 0xF1DE, "percent": 0xF295, "alternance": 0xF0EC, "sigma": 0xF1EC, "fiche_t_vide": 0xF016,
    "plume": 0xF040, "pipette": 0xF1FB, "carre": 0xF0C8, "comment_vide": 0xF0E5, "bouclier_rgpd": 0xF132,
    "forum": 0xF086, "dupliquer": 0xF0C5, "instagram": 0xF16D, "youtube": 0xF167, "direction": 0xF19C,
    "super_administrateur": 0xF0E3, "administrateur_base": 0xF1C0, "stop_sign": 0xF28D, "balance": 0xF24E,
    "afficher_masquer": 0xF06E, "deja_present": 0xF00C, "lien_cliquable": 0xF0C1, "pour_ecole": 0xF19C,
    "salle_porte": 0xF015, "secretariat": 0xF0B1, "calculatrice": 0xF1EC, "nouvelle_discussion": 0xF0E5,
    "systeme_conversation": 0xF086, "archiver_discussion": 0xF187, "cloud_quelmar": 0xF0C2,
}


def lire_codes(chemin):
    texte = open(chemin, encoding="utf-8").read()
    return [(m.group(1), int(m.group(2), 16)) for m in re.finditer(r"C_icon_(\w+) = 0x([0-9A-F]+);", texte)]


def dessiner_remplacant(police):
    """A box outline with one diagonal bar, on the em square of the source font."""
    em = police["head"].unitsPerEm
    bas, haut = -em // 8, em * 7 // 8
    gauche, droite = em // 8, em * 7 // 8
    trait = em // 12
    stylo = TTGlyphPen(None)

    def contour(points):
        stylo.moveTo(points[0])
        for p in points[1:]:
            stylo.lineTo(p)
        stylo.closePath()

    contour([(gauche, bas), (gauche, haut), (droite, haut), (droite, bas)])
    contour([(gauche + trait, bas + trait), (droite - trait, bas + trait), (droite - trait, haut - trait),
             (gauche + trait, haut - trait)])
    contour([(gauche + trait, bas + trait), (gauche + 2 * trait, bas + trait), (droite - trait, haut - 2 * trait),
             (droite - trait, haut - trait), (droite - 2 * trait, haut - trait), (gauche + trait, bas + 2 * trait)])
    return stylo.glyph(), em


def main():
    source, entete, sortie = sys.argv[1:4]
    codes = lire_codes(entete)
    police = TTFont(source)
    cmap_source = police.getBestCmap()

    gardes = sorted({c for _, c in codes if c in cmap_source} | {c for c in SUBSTITUTS.values() if c})
    options = Options()
    options.notdef_outline = True
    options.name_IDs = []
    options.layout_features = []
    options.drop_tables += ["FFTM"]
    sous_ensemble = Subsetter(options)
    sous_ensemble.populate(unicodes=gardes)
    sous_ensemble.subset(police)

    cmap_avant = police.getBestCmap()
    glyphe, em = dessiner_remplacant(police)
    # Adding to glyf also appends the name to the font's glyph order.
    police["glyf"]["remplacant"] = glyphe
    police["hmtx"].metrics["remplacant"] = (em, em // 8)

    nouvelle = {}
    for nom, code in codes:
        if code in cmap_avant:
            nouvelle[code] = cmap_avant[code]
        elif SUBSTITUTS.get(nom) in cmap_avant:
            nouvelle[code] = cmap_avant[SUBSTITUTS[nom]]
        else:
            nouvelle[code] = "remplacant"
    for table in police["cmap"].tables:
        table.cmap = dict(nouvelle)

    noms = police["name"]
    noms.names = []
    for ident, valeur in ((1, "Pelm-Font"), (2, "Regular"), (3, "Pelm-Font"), (4, "Pelm-Font"), (6, "Pelm-Font")):
        noms.setName(valeur, ident, 3, 1, 0x409)
        noms.setName(valeur, ident, 1, 0, 0)
    police["OS/2"].usFirstCharIndex = min(nouvelle)
    police["OS/2"].usLastCharIndex = max(nouvelle)
    police.save(sortie)


if __name__ == "__main__":
    main()
