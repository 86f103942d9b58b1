/*
 * Holds a fixed table of chemical formulas as C strings, together with the number of its entries.
 * The formulas vary in notation as well as size: plain ones, nested brackets, groups with large
 * repeat counts, and hydrates whose water follows a dot. Users reach the table and its count
 * through the header, which has to be included here: a const object at namespace scope would
 * otherwise have internal linkage, and references from other files would not link.
 */
#include "support/compounds.h"

#include <iterator>

namespace formasse_test {

// The entries are separated only by commas, so a forgotten one joins two neighbours into a single
// formula without an error and lowers the count by one. No null pointer ends the table. Some
// entries hold elements without a stable isotope, such as TcO2, PmCl3 and RaCl2.
const char* const compounds[] = {
    "H2O", "H2O2", "NH3", "CH4", "C2H6", "C3H8", "C4H10", "C2H4", "C2H2", "C6H6",
    "C7H8", "C10H8", "C14H10", "C60", "CO", "CO2", "NO2", "N2O", "SO2", "SO3", "O3", "P4",
    "S8", "HCl", "HF", "HBr", "HI", "H2S", "HNO3", "H2SO4", "H3PO4", "HClO4", "NaCl", "KCl",
    "NaOH", "KOH", "LiOH", "Ca(OH)2", "Mg(OH)2", "Al(OH)3", "Fe(OH)3", "NaHCO3", "Na2CO3",
    "Na2CO3.10H2O", "K2CO3", "CaCO3", "MgCO3", "BaCO3", "SrCO3", "CaSO4.2H2O", "BaSO4",
    "CuSO4", "CuSO4.5H2O", "FeSO4.7H2O", "ZnSO4.7H2O", "MgSO4.7H2O", "NiSO4.6H2O",
    "CoCl2.6H2O", "CuCl2.2H2O", "FeCl3.6H2O", "AlCl3.6H2O", "Na2SO4.10H2O",
    "Na2S2O3.5H2O", "Na2B4O7.10H2O", "KAl(SO4)2.12H2O", "(NH4)2Fe(SO4)2.6H2O",
    "(NH4)2SO4", "(NH4)3PO4", "NH4Cl", "NH4NO3", "KNO3", "NaNO3", "AgNO3", "Pb(NO3)2",
    "KMnO4", "K2Cr2O7", "K2CrO4", "KClO3", "KI", "KBr", "NaI", "AgCl", "AgBr", "AgI",
    "HgCl2", "Hg2Cl2", "PbI2", "PbO2", "AuCl3", "HAuCl4.4H2O", "H2PtCl6.6H2O", "PdCl2",
    "K3[Fe(CN)6]", "K4[Fe(CN)6].3H2O", "[Cu(NH3)4]SO4.H2O", "[Co(NH3)6]Cl3",
    "[Ni(NH3)6]Cl2", "[Ag(NH3)2]Cl", "Na3[Co(NO2)6]", "UO2(NO3)2.6H2O",
    "UO2(CH3COO)2.2H2O", "UF6", "UO2", "U3O8", "ThO2", "PuO2", "Fe2O3", "Fe3O4", "Al2O3",
    "SiO2", "TiO2", "ZrO2", "Cu2O", "CuO", "ZnO", "MgO", "CaO", "BaO", "WO3", "MoO3",
    "V2O5", "Cr2O3", "MnO2", "SnO2", "Bi2O3", "Sb2O3", "As2O3", "GeO2", "La2O3", "CeO2",
    "Nd2O3", "Gd2O3", "Y2O3", "Lu2O3", "HfO2", "Ta2O5", "Nb2O5", "Re2O7", "OsO4", "IrO2",
    "RuO2", "Rh2O3", "MoS2", "WS2", "FeS2", "ZnS", "PbS", "HgS", "CdS", "CdTe", "GaAs",
    "GaN", "InP", "SiC", "BN", "TiN", "WC", "LiCoO2", "LiFePO4", "LiMn2O4", "YBa2Cu3O7",
    "Nd2Fe14B", "SmCo5", "Ca5(PO4)3OH", "Ca3(PO4)2", "CaF2", "Na3AlF6",
    "Be3Al2(SiO3)6", "KAlSi3O8", "Mg3Si4O10(OH)2", "Al2Si2O5(OH)4", "CaMg(CO3)2",
    "Cu2(OH)2CO3", "TcO2", "NaTcO4", "PmCl3", "RaCl2", "Ra(NO3)2", "PoO2", "AtH",
    "CH3OH", "C2H5OH", "C3H7OH", "C3H8O3", "CH2O", "CH3COOH", "HCOOH", "C2H2O4.2H2O",
    "C6H8O7", "C4H6O6", "C3H6O3", "C6H12O6", "C12H22O11", "(C6H10O5)100", "C6H5OH",
    "C6H5NH2", "C6H5NO2", "C6H5COOH", "C7H6O3", "C9H8O4", "C8H9NO2", "C8H10N4O2",
    "C10H14N2", "C17H19NO3", "C21H23NO5", "C10H16", "C10H20O", "C15H24", "C20H30O",
    "C27H46O", "C18H36O2", "C18H34O2", "C57H110O6", "C16H18N2O4S", "C22H24N2O8",
    "C55H72MgN4O5", "C34H32FeN4O4", "C63H88CoN14O14P", "C20H12O5", "C16H18ClN3S",
    "C43H66N12O12S2", "C50H73N15O11", "C62H111N11O12", "C257H383N65O77S6",
    "C10H16N5O13P3", "C21H27N7O14P2", "C5H5N5", "C5H5N5O", "C4H5N3O", "C5H6N2O2",
    "C3H7NO2", "C2H5NO2", "C6H14N4O2", "C9H11NO2", "C11H12N2O2", "C5H9NO4",
    "C2H4(OH)2", "CH3(CH2)16COOH", "CCl4", "CHCl3", "CH2Cl2", "C2Cl4", "CF4", "C2F4",
    "SF6", "XeF4", "XeO3", "KrF2", "NaBH4", "LiAlH4", "B2H6", "SiH4", "GeH4", "Ni(CO)4",
    "Fe(CO)5", "Cr(CO)6", "Fe(C5H5)2", "Pt(NH3)2Cl2", "Gd(NO3)3.6H2O", "Er2O3", "EuCl3.6H2O",
};
// Worked out here because the header's declaration has no array bound for sizeof to use; with
// 8-byte pointers, three entries would give 24 / 8 = 3.
const std::size_t compound_count = sizeof compounds / sizeof compounds[0];

}  // namespace formasse_test
