// Geography facts for the country records, keyed by ISO alpha-3 code.
// Coarse on purpose: each country gets a battle terrain, relief, forest share,
// rivers, volcanoes and the resources it is known for. Anything not listed
// falls back to the defaults of its subregion.

const set = (s) => new Set(s.trim().split(/\s+/));

// Ground kinds ("Map"): 1 plains, 2 forest and jungle, 3 desert and steppe,
// 4 mountains and highlands, 5 cold lands, 6 volcanic ground.
export const MAP_DESERT = set(`
  DZA EGY LBY MRT MLI NER TCD SDN ESH SAU ARE OMN YEM QAT KWT BHR IRQ JOR ISR
  IRN AFG PAK TKM UZB KAZ MNG NAM BWA DJI ERI SOM SYR TUN`);
export const MAP_MOUNTAIN = set(`
  NPL BTN CHE AUT AND LIE TJK KGZ ARM GEO AZE LSO SWZ BOL PER ECU ETH RWA BDI
  SMR MNE MKD ALB BIH KOS SVN LBN YEM`);
export const MAP_COLD = set(`CAN RUS NOR SWE FIN EST`);
export const MAP_FOREST = set(`
  BRA COD COG GAB CMR CAF GNQ SUR GUY MYS IDN PNG BRN LAO MMR KHM VNM THA PHL
  LKA LBR SLE CIV GHA COL VEN SLB VUT FJI WSM TON FSM PLW MHL KIR NRU TUV
  BLZ HND NIC CRI PAN GTM DMA LCA VCT GRD TTO ATG KNA JAM HTI DOM CUB BRB BHS
  MDG COM SYC MUS STP TLS LVA LTU BLR JPN PRK KOR BGD BTN`);
export const MAP_VOLCANIC = set(`ISL VUT`);

// Share of land under forest (rounded, recent national statistics).
export const FOREST = {
  AFG: 0.02, ALB: 0.29, DZA: 0.01, AGO: 0.53, ARG: 0.1, ARM: 0.12, AUS: 0.17,
  AUT: 0.47, AZE: 0.14, BGD: 0.14, BLR: 0.43, BEL: 0.23, BOL: 0.47, BIH: 0.43,
  BWA: 0.27, BRA: 0.59, BGR: 0.36, KHM: 0.46, CMR: 0.43, CAN: 0.38, CAF: 0.36,
  TCD: 0.03, CHL: 0.24, CHN: 0.23, COL: 0.53, COD: 0.55, COG: 0.64, CRI: 0.6,
  HRV: 0.34, CUB: 0.31, CZE: 0.35, DNK: 0.16, ECU: 0.5, EGY: 0.0, EST: 0.51,
  ETH: 0.15, FIN: 0.74, FRA: 0.32, GAB: 0.91, DEU: 0.33, GHA: 0.35, GRC: 0.3,
  GUY: 0.84, HUN: 0.23, ISL: 0.01, IND: 0.24, IDN: 0.49, IRN: 0.07, IRQ: 0.02,
  IRL: 0.11, ISR: 0.07, ITA: 0.32, JPN: 0.68, KAZ: 0.01, KEN: 0.06, PRK: 0.5,
  KOR: 0.64, LAO: 0.72, LVA: 0.55, LBN: 0.14, LBR: 0.79, LBY: 0.0, LTU: 0.35,
  MDG: 0.21, MYS: 0.58, MLI: 0.11, MEX: 0.34, MNG: 0.09, MAR: 0.13, MOZ: 0.46,
  MMR: 0.44, NPL: 0.42, NLD: 0.11, NZL: 0.38, NGA: 0.24, NOR: 0.33, PAK: 0.05,
  PAN: 0.57, PNG: 0.79, PRY: 0.41, PER: 0.57, PHL: 0.24, POL: 0.31, PRT: 0.36,
  ROU: 0.3, RUS: 0.5, SAU: 0.0, SEN: 0.42, SRB: 0.31, SLE: 0.35, SVK: 0.4,
  SVN: 0.61, SOM: 0.09, ZAF: 0.14, ESP: 0.37, LKA: 0.34, SDN: 0.1, SUR: 0.93,
  SWE: 0.69, CHE: 0.32, SYR: 0.03, TJK: 0.03, TZA: 0.45, THA: 0.39, TUR: 0.29,
  TKM: 0.09, UGA: 0.12, UKR: 0.17, GBR: 0.13, USA: 0.34, URY: 0.12, UZB: 0.08,
  VEN: 0.52, VNM: 0.47, YEM: 0.01, ZMB: 0.6, ZWE: 0.45, BTN: 0.71, MNE: 0.61,
  GNQ: 0.87, FSM: 0.92, PLW: 0.9, SLB: 0.9, BLZ: 0.56, HND: 0.4, NIC: 0.28,
  GTM: 0.33, FJI: 0.62, VUT: 0.36, WSM: 0.58, BRN: 0.72, TLS: 0.46, SYC: 0.73,
};
export const FOREST_BY_SUBREGION = {
  'Northern Africa': 0.02, 'Western Africa': 0.2, 'Middle Africa': 0.45,
  'Eastern Africa': 0.2, 'Southern Africa': 0.1, 'Western Asia': 0.05,
  'Central Asia': 0.04, 'Southern Asia': 0.15, 'South-Eastern Asia': 0.5,
  'Eastern Asia': 0.3, 'Northern Europe': 0.35, 'Western Europe': 0.25,
  'Southern Europe': 0.3, 'Central Europe': 0.3, 'Southeast Europe': 0.3,
  'Eastern Europe': 0.3, 'North America': 0.33, 'Central America': 0.4,
  Caribbean: 0.3, 'South America': 0.45, 'Australia and New Zealand': 0.2,
  Melanesia: 0.6, Micronesia: 0.5, Polynesia: 0.4,
};

// Relief of the battle field: altitude range 0..8 and number of hills.
export const ALTITUDE = {
  NPL: 4, BTN: 4, TJK: 4, KGZ: 4, AFG: 3, CHE: 3, AUT: 3, AND: 3, LIE: 3,
  BOL: 3, PER: 3, ECU: 2, ETH: 3, LSO: 4, ARM: 3, GEO: 3, AZE: 2, CHN: 3,
  IRN: 3, PAK: 3, IND: 2, MNG: 2, CHL: 4, ARG: 2, COL: 2, MEX: 2, USA: 2,
  CAN: 2, RUS: 2, NOR: 3, ITA: 2, ESP: 2, FRA: 2, GRC: 2, TUR: 2, JPN: 3,
  PRK: 3, KOR: 2, NZL: 3, PNG: 3, RWA: 3, BDI: 3, SWZ: 2, YEM: 3, LBN: 3,
  MNE: 3, MKD: 3, ALB: 3, BIH: 3, SVN: 2, SMR: 2, MAR: 2, DZA: 1, KEN: 2,
  UGA: 1, TZA: 2, MWI: 2, ZWE: 1, ZAF: 2, ISL: 2, GTM: 2, HND: 1, CRI: 2,
  VUT: 2, TLS: 2, PHL: 2, IDN: 2, MMR: 2, LAO: 2, VNM: 1, UZB: 1, KAZ: 1,
  SAU: 1, OMN: 2, IRQ: 1, SYR: 1, JOR: 1, ISR: 1, CYP: 1, MDG: 2, CMR: 1,
};

// Countries whose battle grounds have marshes.
export const SWAMP = set(`
  BGD SSD BWA BLR COG COD SUR GUY IRQ FIN EST LVA NGA VNM KHM PNG BRA PRY ZMB
  MOZ TCD UKR`);

// River width class: 5 great rivers, 3 large rivers, 0 none; others 1.
export const RIVER5 = set(`EGY BRA CHN RUS USA IND BGD COD SDN SSD IRQ`);
export const RIVER3 = set(`
  PAK VNM KHM LAO THA MMR DEU HUN SRB ROU BGR AUT SVK HRV UKR ARG PRY URY NGA
  MLI NER CAN KAZ UZB TKM SYR COL VEN PER BOL GUY SUR ZMB ZWE MOZ AGO COG CAF
  NLD FRA POL BLR MNG NPL`);
export const RIVER0 = set(`
  SAU ARE QAT KWT BHR OMN YEM LBY DJI MDV MLT SGP NRU TUV KIR MHL PLW FSM TON
  WSM BHS BRB ATG KNA DMA LCA VCT GRD SYC MUS CPV STP COM MCO SMR LIE AND VAT
  BRN TLS`);

// Countries with active or recent volcanoes.
export const VOLCANO = set(`
  ISL JPN IDN PHL ITA GRC USA MEX GTM SLV NIC CRI ECU COL PER CHL ARG BOL
  NZL PNG VUT TON SLB ETH ERI KEN TZA COD RWA CMR CPV COM RUS TUR ARM IRN
  DMA LCA VCT GRD KNA FJI WSM MNG CHN PRK KOR HND PAN ESP PRT FRA`);

// Resources each country is known for, beyond the staples given by climate.
const R = (s) => s.trim().split(/\s+/);
export const PRODUCERS = {
  Cotton: R(`IND CHN USA PAK BRA UZB TUR AUS TKM BFA MLI BEN EGY SDN GRC ARG MEX TCD CIV TZA ZWE`),
  Wool: R(`AUS NZL CHN GBR URY ARG ZAF IRN TUR KAZ MNG RUS MAR SDN ESP IRL`),
  Pearl: R(`BHR QAT ARE KWT OMN JPN AUS PHL IDN FJI MHL KIR LKA PAN VEN`),
  Jade: R(`CHN MMR NZL GTM KOR RUS CAN`),
  Wine: R(`FRA ITA ESP PRT GRC DEU GEO ARM MDA HUN AUT CHL ARG ZAF AUS NZL USA ROU BGR HRV SVN CYP LBN`),
  Tea: R(`CHN IND LKA KEN JPN TUR VNM IDN BGD MWI RWA UGA TZA IRN GEO NPL MMR`),
  Spices: R(`IND IDN LKA GRD MDG VNM MYS COM TZA ETH GTM SYC`),
  Silk: R(`CHN IND UZB THA VNM KOR JPN IRN KHM LAO TKM`),
  Stone: R(`CHN IND ITA EGY GRC TUR ESP PRT FRA BRA MEX PER GBR USA JPN KOR NOR`),
  'Copper ore': R(`CHL PER COD CHN USA AUS ZMB RUS MEX KAZ CAN POL IDN IRN MNG PAN`),
  'Tin ore': R(`CHN IDN MMR PER BRA BOL MYS AUS COD RWA NGA VNM LAO THA`),
  'Iron ore': R(`AUS BRA CHN IND RUS ZAF UKR CAN SWE KAZ IRN USA MRT CHL PRK MEX TUR SLE LBR`),
  Coal: R(`CHN IND IDN USA AUS RUS ZAF DEU KAZ POL COL TUR VNM MNG UKR CZE GBR PRK CAN BGR SRB`),
  Silver: R(`MEX PER CHN RUS POL AUS BOL CHL ARG USA KAZ IND SWE`),
  Gold: R(`CHN AUS RUS USA CAN GHA PER ZAF MEX KAZ UZB BRA IDN PNG MLI BFA SDN COL TZA GIN ZWE`),
  Diamond: R(`RUS BWA CAN COD AUS AGO ZAF NAM SLE LSO ZWE TZA GIN CAF LBR`),
  Saltpeter: R(`CHL IND PER BOL EGY`),
  Horses: R(`MNG KAZ KGZ USA MEX BRA ARG CHN RUS TKM SAU IRL GBR FRA ESP`),
  Ivory: R(`KEN TZA BWA ZWE ZAF NAM MOZ CMR GAB COD CAF IND LKA THA MMR`),
  Sugar: R(`BRA IND CHN THA PAK MEX AUS CUB GTM PHL COL IDN ZAF FJI MUS JAM DOM BRB`),
  Coffee: R(`BRA VNM COL IDN ETH HND PER IND UGA GTM MEX NIC CRI KEN JAM RWA BDI SLV PNG YEM`),
  Tobacco: R(`CHN IND BRA USA ZWE IDN PAK MWI CUB TUR ARG DOM`),
  Rubber: R(`THA IDN VNM IND CHN MYS CIV LKA LBR BRA MMR KHM`),
  Oil: R(`USA SAU RUS CAN IRQ CHN ARE IRN BRA KWT NOR KAZ MEX NGA QAT DZA LBY AGO OMN AZE VEN COL EGY GAB COG BRN TTO ECU GNQ TKM SSD`),
  Bauxite: R(`AUS GIN CHN BRA IDN IND JAM RUS KAZ SUR GHA SLE`),
  Uranium: R(`KAZ CAN NAM AUS UZB RUS NER CHN UKR ZAF USA`),
  'Rare earths': R(`CHN USA MMR AUS THA VNM IND RUS BRA MDG`),
};

// General's unit class for countries with a strong martial tradition;
// others get one chosen from their record so the spread is stable.
export const GENERAL_CLASS = {
  KOR: 'Swordsmen', JPN: 'Swordsmen', MNG: 'Cavalry', KAZ: 'Cavalry', KGZ: 'Cavalry',
  TKM: 'Cavalry', HUN: 'Cavalry', POL: 'Cavalry', ARG: 'Cavalry', SAU: 'Cavalry',
  GBR: 'Archers', BTN: 'Archers', FRA: 'Spearmen', GRC: 'Spearmen', CHE: 'Spearmen',
  ZAF: 'Spearmen', EGY: 'Wizards', IND: 'Wizards', TJK: 'Swordsmen', CHN: 'Spearmen',
};
