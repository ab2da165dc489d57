// The authored game tables. gen_tables.mjs turns them into the data files.
// Amounts follow the game's own scales: damages are per frame at 30 fps,
// speeds are units per frame, staple foods have small "Value"s because land
// production is divided by them (their scale sets how large a capital's
// citizens grow; see the balance report in the README).

export const ERAS = [
  'Ancient', 'Middle', 'Renaissance', 'Industrial Revolution',
  'Steam Power and Railroad', 'Electricity', 'Mass Production', 'Information and Communications',
];
const [ANC, MID, REN, IND, STM, ELE, MAS, INF] = ERAS;

// ------------------------------------------------------------ resources
// Records 0-5 are the staples (chests never give them); 6-8 are the useful
// early finds.
const res = (Index, Kind1, Kind2, Period, ProductKey, Value, Name = Index) =>
  ({ Index, Name, Kind1, Kind2, Period, ProductKey, Value });
export const RESOURCES = [
  res('Rice', 'Food', 'Crop', ANC, -1, 0.03),
  res('Wheat', 'Food', 'Crop', ANC, -1, 0.03),
  res('Maize', 'Food', 'Crop', ANC, -1, 0.036),
  res('Millet', 'Food', 'Crop', ANC, -1, 0.036),
  res('Cattle', 'Food', 'Pasture', ANC, -1, 0.045),
  res('Sheep', 'Food', 'Pasture', ANC, -1, 0.045),
  res('Wood', 'Natural', -1, ANC, -1, 1),
  res('Hide', 'Animal', -1, ANC, -1, 1),
  res('Meat', 'Food', -1, ANC, -1, 0.5),
  res('Fish', 'Food', -1, ANC, -1, 0.06),
  res('Fruit', -1, 'Crop', ANC, 0, 1),
  res('Pearl', 'Jewelry', -1, ANC, 0, 2),
  res('Cotton', 'Natural', 'Crop', ANC, -1, 1),
  res('Wool', 'Animal', 'Pasture', ANC, -1, 1),
  res('Cloth', 'Natural', -1, ANC, -1, 2),
  res('Clothes', 'Natural', -1, ANC, 1, 4),
  res('Wine', -1, 'Crop', ANC, 1, 2),
  res('Jade', 'Jewelry', -1, ANC, 1, 3),
  res('Stone', 'Natural', 'Quarrying', ANC, -1, 1),
  res('Copper ore', 'Metal', 'Quarrying', ANC, -1, 1),
  res('Tin ore', 'Metal', 'Quarrying', ANC, -1, 1.5),
  res('Iron ore', 'Metal', 'Quarrying', ANC, -1, 1),
  res('Copper', 'Metal', -1, ANC, -1, 2),
  res('Bronze', 'Metal', -1, ANC, -1, 3),
  res('Horses', 'Animal', 'Livestock', ANC, -1, 2),
  res('Silver', 'Precious metal', -1, ANC, 2, 5),
  res('Gold', 'Precious metal', -1, ANC, 3, 8),
  res('Ivory', 'Animal', 'Livestock', ANC, 4, 10),
  res('Coal', 'Natural', 'Quarrying', MID, -1, 1),
  res('Iron', 'Metal', -1, MID, -1, 3),
  res('Tea', -1, 'Crop', MID, 2, 2),
  res('Spices', -1, 'Crop', MID, 2, 3),
  res('Silk', 'Natural', -1, MID, 3, 5),
  res('Saltpeter', 'Natural', 'Quarrying', MID, -1, 2),
  res('Gunpowder', 'Natural', -1, REN, -1, 5),
  res('Sugar', -1, 'Crop', REN, 3, 3),
  res('Coffee', -1, 'Crop', REN, 4, 4),
  res('Tobacco', -1, 'Crop', REN, 3, 3),
  res('Diamond', 'Jewelry', -1, REN, 5, 20),
  res('Rubber', 'Natural', -1, IND, -1, 3),
  res('Steel', 'Metal', -1, IND, -1, 5),
  res('Oil', 'Natural', -1, STM, -1, 3),
  res('Bauxite', 'Metal', 'Quarrying', ELE, -1, 2),
  res('Aluminium', 'Metal', -1, ELE, -1, 6),
  res('Uranium', 'Metal', -1, MAS, -1, 20),
  res('Automobile', -1, -1, MAS, 5, 40),
  res('Rare earths', 'Metal', 'Quarrying', INF, -1, 10),
  res('Electronics', -1, -1, INF, 5, 30),
];

// ------------------------------------------------------------ classes
// [Index, Name, UnitClass, Period, Hp, Range, BasicSpeed, Increase, extras]
// Melee damage is about Hp * 3e-3 a frame, missiles Hp * 5e-4: armies fight at the
// edge of contact, where the distance factor takes most of a melee hit.
const SKILL = { Swordsmen: 'Taunt', Archers: 'Crossfire', Spearmen: 'Push', Wizards: 'Fire ball', Cavalry: 'Charge' };
const cls = (Index, Name, UnitClass, Period, Hp, Range, BasicSpeed, Increase, x = {}) => {
  const ranged = Range > 0;
  const short = x.short ?? +(Hp * (ranged ? 1.5e-3 : 3e-3)).toFixed(4);
  const long = ranged ? x.long ?? +(Hp * 5e-4).toFixed(4) : 0;
  return {
    Index, Name, UnitClass, Period, Hp,
    PhysicalShortDamage: short, PhysicalLongDamage: long, Range, BasicSpeed,
    Maneuverability: x.man ?? (UnitClass === 'Cavalry' ? 0.15 : 0.1), Increase,
    Direct: x.direct ?? -1, Skill: x.skill === undefined ? SKILL[UnitClass] : x.skill,
    Specialty: x.special ?? -1, AdvantageTile1: x.tile1 ?? -1, AdvantageTile2: x.tile2 ?? -1,
    DrawClass: x.draw ?? -1, DrawX: x.dx ?? 0, DrawY: x.dy ?? 0, LSDrawSame: x.same ?? 0,
    NeedResource1: x.need?.[0]?.[0] ?? -1, NeedResource2: x.need?.[1]?.[0] ?? -1, NeedResource3: x.need?.[2]?.[0] ?? -1,
    NeedCoefficient1: x.need?.[0]?.[1] ?? -1, NeedCoefficient2: x.need?.[1]?.[1] ?? -1, NeedCoefficient3: x.need?.[2]?.[1] ?? -1,
    Reason: x.el?.[0] ?? 0, Emotion: x.el?.[1] ?? 0, Idea: x.el?.[2] ?? 0, Sense: x.el?.[3] ?? 0,
  };
};
// Archers are the early siege troops: "Siege" makes them strike a castle ten
// times as hard, so a realm past its first land can take castles of tens of
// thousands of hit points with the troops a first-era country raises.
export const CLASSES = [
  cls('Warriors', 'Warriors', 'Swordsmen', ANC, 100, 0, 1, 40, { el: [0, 1, 0, 0] }),
  cls('Sword', 'Swordsmen', 'Swordsmen', ANC, 120, 0, 1, 35, { need: [['Bronze', 0.2]], el: [0, 1, 0, 0] }),
  cls('Horseback Riding', 'Horsemen', 'Cavalry', ANC, 110, 0, 1.6, 25, { need: [['Horses', 0.2]], tile1: 1, el: [0, 0, 0, 1] }),
  cls('Spear', 'Spearmen', 'Spearmen', ANC, 110, 0, 0.9, 40, { need: [['Wood', 0.2]], el: [1, 0, 0, 0] }),
  cls('Bow', 'Archers', 'Archers', ANC, 80, 110, 1, 35, { special: 'Siege', need: [['Wood', 0.2]], tile2: 2, el: [0, 0, 1, 0] }),
  cls('Chariot', 'Chariots', 'Cavalry', ANC, 140, 0, 1.5, 20, { special: 'Chariot', need: [['Horses', 0.2], ['Wood', 0.2]], tile1: 1, el: [0, 0, 0, 1] }),

  cls('Crusader', 'Crusaders', 'Swordsmen', MID, 160, 0, 0.9, 30, { need: [['Iron', 0.2]], el: [0, 1, 0, 0] }),
  cls('Knights', 'Knights', 'Cavalry', MID, 200, 0, 1.7, 20, { need: [['Iron', 0.2], ['Horses', 0.2]], tile1: 1, el: [0, 0, 0, 1] }),
  cls('War elephant', 'War elephants', 'Cavalry', MID, 300, 0, 1.2, 10, { need: [['Ivory', 0.1]], el: [0, 0, 0, 1] }),
  cls('Light Cavalry', 'Light cavalry', 'Cavalry', MID, 140, 0, 2, 25, { need: [['Horses', 0.2]], el: [0, 0, 0, 1] }),
  cls('Mounted Archers', 'Mounted archers', 'Cavalry', MID, 120, 120, 1.8, 20, { need: [['Horses', 0.2], ['Wood', 0.1]], tile1: 3, el: [0, 0, 0, 1] }),
  cls('Crossbowman', 'Crossbowmen', 'Archers', MID, 110, 130, 0.9, 30, { need: [['Wood', 0.2], ['Iron', 0.1]], el: [0, 0, 1, 0] }),
  cls('Longbowman', 'Longbowmen', 'Archers', MID, 100, 160, 1, 30, { need: [['Wood', 0.3]], tile2: 2, el: [0, 0, 1, 0] }),
  cls('Halberdier', 'Halberdiers', 'Spearmen', MID, 150, 0, 0.9, 35, { need: [['Iron', 0.2]], el: [1, 0, 0, 0] }),

  cls('Camelry', 'Camel riders', 'Cavalry', REN, 180, 0, 1.6, 25, { tile1: 3, el: [0, 0, 0, 1] }),
  cls('Wand', 'Mages', 'Wizards', REN, 90, 140, 0.9, 15, { need: [['Jade', 0.1]], el: [0, 0, 1, 1] }),
  cls('Bombard', 'Bombards', 'Archers', REN, 200, 220, 0.5, 8, { special: 'Siege', direct: 'Indirect', draw: 'Field', need: [['Iron', 0.5], ['Gunpowder', 0.3]], el: [1, 0, 0, 0] }),
  cls('Musketeer', 'Musketeers', 'Archers', REN, 120, 140, 1, 35, { draw: 'Gun', need: [['Gunpowder', 0.1], ['Iron', 0.1]], el: [0, 0, 1, 0] }),
  cls('Dragoon', 'Dragoons', 'Cavalry', REN, 170, 120, 1.7, 20, { draw: 'Gun', need: [['Horses', 0.2], ['Gunpowder', 0.1]], el: [0, 0, 0, 1] }),
  cls('Angel', 'Angels', 'Wizards', REN, 220, 0, 1.4, 6, { special: 'Air', need: [['Gold', 0.1]], el: [0, 1, 1, 0] }),

  cls('Field gun', 'Field guns', 'Archers', IND, 220, 240, 0.5, 8, { special: 'Siege', direct: 'Indirect', draw: 'Field', need: [['Steel', 0.3], ['Gunpowder', 0.3]], el: [1, 0, 0, 0] }),
  cls('Rifleman', 'Riflemen', 'Archers', IND, 140, 160, 1, 40, { draw: 'Gun', need: [['Gunpowder', 0.1], ['Steel', 0.1]], el: [0, 0, 1, 0] }),
  cls('Machine gun', 'Machine gunners', 'Archers', IND, 150, 170, 0.7, 20, { draw: 'Gun', need: [['Steel', 0.2], ['Gunpowder', 0.2]], el: [1, 0, 0, 0] }),
  cls('Dragon', 'Dragons', 'Wizards', IND, 400, 0, 1.3, 4, { special: 'Air', need: [['Gold', 0.3]], el: [0, 1, 0, 1] }),

  cls('Infantry', 'Infantry', 'Archers', STM, 160, 170, 1, 45, { draw: 'Gun', need: [['Steel', 0.1]], el: [0, 0, 1, 0] }),
  cls('Mortar', 'Mortars', 'Archers', STM, 160, 260, 0.6, 15, { direct: 'Indirect', draw: 'Field', need: [['Steel', 0.2], ['Gunpowder', 0.3]], el: [1, 0, 0, 0] }),
  cls('Mark 1', 'Mark 1 tanks', 'Cavalry', STM, 400, 150, 0.6, 6, { special: 'Siege', draw: 'Car', need: [['Steel', 1], ['Oil', 0.5]], el: [1, 0, 0, 1] }),
  cls('Sniper', 'Snipers', 'Archers', STM, 110, 280, 0.9, 10, { draw: 'Gun', tile2: 2, need: [['Steel', 0.1]], el: [0, 0, 1, 0] }),

  cls('SPA', 'Self-propelled guns', 'Archers', ELE, 350, 300, 0.8, 6, { special: 'Siege', direct: 'Indirect', draw: 'Car', need: [['Steel', 1], ['Oil', 0.5]], el: [1, 0, 0, 0] }),
  cls('Mechanized infantry', 'Mechanized infantry', 'Archers', ELE, 260, 180, 1.4, 25, { draw: 'Car', need: [['Steel', 0.3], ['Oil', 0.3]], el: [0, 0, 1, 0] }),
  cls('Bazooka', 'Bazooka teams', 'Archers', ELE, 150, 150, 1, 20, { draw: 'Gun', need: [['Steel', 0.2]], el: [0, 0, 1, 0] }),
  cls('Tank', 'Tanks', 'Cavalry', ELE, 500, 200, 1.2, 8, { special: 'Siege', draw: 'Car', need: [['Steel', 1], ['Oil', 0.5]], el: [1, 0, 0, 1] }),

  cls('Flamethrower', 'Flamethrowers', 'Wizards', MAS, 180, 60, 1, 15, { draw: 'Gun', tile2: 2, need: [['Oil', 0.3]], el: [0, 1, 0, 0] }),
  cls('Guerrilla', 'Guerrillas', 'Archers', MAS, 140, 160, 1.2, 45, { draw: 'Gun', tile2: 2, need: [['Steel', 0.05]], el: [0, 1, 1, 0] }),
  cls('Helicopter', 'Helicopters', 'Archers', MAS, 300, 200, 2, 6, { special: 'Air', draw: 'Car', need: [['Aluminium', 0.5], ['Oil', 0.5]], el: [0, 0, 0, 1] }),
  cls('MRL', 'Rocket launchers', 'Archers', MAS, 320, 300, 0.9, 5, { special: 'Siege', direct: 'Indirect', draw: 'Car', need: [['Steel', 0.8], ['Oil', 0.4]], el: [1, 0, 0, 0] }),
  cls('Dinosaurs', 'Dinosaurs', 'Cavalry', MAS, 600, 0, 1.5, 3, { draw: 'Field', need: [['Meat', 2]], el: [0, 1, 0, 1] }),

  cls('Iron men', 'Iron men', 'Swordsmen', INF, 500, 0, 1.3, 10, { need: [['Electronics', 0.3], ['Steel', 0.5]], el: [1, 1, 0, 0] }),
  cls('Modern Armor', 'Modern armour', 'Cavalry', INF, 700, 240, 1.5, 6, { special: 'Siege', draw: 'Car', need: [['Electronics', 0.3], ['Steel', 1]], el: [1, 0, 0, 1] }),
  cls('HEL', 'Laser weapons', 'Wizards', INF, 300, 300, 1, 6, { draw: 'Car', need: [['Electronics', 0.5]], el: [1, 0, 1, 0] }),
  cls('Railgun', 'Railguns', 'Archers', INF, 350, 320, 0.6, 5, { special: 'Siege', draw: 'Field', need: [['Electronics', 0.5], ['Aluminium', 0.5]], el: [1, 0, 0, 0] }),
];

// ------------------------------------------------------------ technologies
// Card places: "Ancient" and "Middle" on rings round the tree's centre;
// later eras on rings round their hub, 1856 from the centre. Along its ring
// each card stands where the straight arrows from its prerequisites run
// between cards rather than through their names, and clear of its
// neighbours on the ring (the five starting cards keep their places).
const HUB_ANGLE = { [REN]: 90, [IND]: 150, [STM]: 210, [ELE]: 270, [MAS]: 330, [INF]: 30 };
const t = (Index, Name, Period, place, x = {}) => {
  const [ring, angle] = place;
  const hub = HUB_ANGLE[Period];
  const rec = {
    Index, Name, Period, Importance: x.gold ? 1 : 0, Explanation: x.text ?? (x.cls ? classText(Index) : -1),
    IncreaseResource: x.inc ?? -1,
    IncreaseResourceCoefficient: x.inc ? (x.incc ?? 1) : -1, IncreaseResourceCoefficientIndex: x.inc ? 0.5 : -1,
    IndustryIndex1: x.ind?.[0] ?? -1, IndustryIndex2: x.ind?.[1] ?? -1, IndustryProductivity: x.ind ? 1 : -1,
    TradeVolumeRate: x.trade ?? -1, ClassIncreaseIndex: x.cls ? Index : -1, ClassIncreaseCoefficient: x.cls ? 1 : -1,
    CitizenLevel: x.cit?.[0] ?? -1, CitizenNumber: x.cit?.[1] ?? -1,
    HappyIndex: x.happy?.[0] ?? -1, HappyCoefficient: x.happy?.[1] ?? -1,
    House: x.house ?? -1, EInterval: x.eint ?? -1,
    BuildingIndex1: x.bld?.[0] ?? -1, BuildingIndex2: x.bld?.[1] ?? -1,
    Reason: x.el?.[0] ?? 0, Emotion: x.el?.[1] ?? 0, Idea: x.el?.[2] ?? 0, Sense: x.el?.[3] ?? 0,
  };
  for (let i = 0; i < 3; i++) {
    const n = x.need?.[i];
    rec[`NeedResource${i + 1}`] = n ? n[0] : -1;
    rec[`NeedCoefficient${i + 1}`] = n ? n[1] : -1;
    rec[`NeedIndexNumber${i + 1}`] = n ? n[2] ?? 1.3 : -1;
    const p = x.pre?.[i];
    rec[`Prerequisites${i + 1}`] = p ? p[0] : -1;
    rec[`PrerequisitesLv${i + 1}`] = p ? p[1] : -1;
  }
  if (hub === undefined) Object.assign(rec, { Radius: ring, Angle: angle, Radius1: 0, Angle1: 0 });
  else Object.assign(rec, { Radius: 1856, Angle: hub, Radius1: ring, Angle1: angle });
  Object.assign(rec, { Radius2: 0, Angle2: 0 });
  return rec;
};
// A class technology's line on the panel: the troops it trains.
const classText = (Index) => {
  const c = CLASSES.find((k) => k.Index === Index);
  return c ? `Trains ${c.Name.toLowerCase()}, a new troop class.` : 'Trains a new troop class.';
};
const MONY = 'Mony';
// "House" raises the troop limit by (c(L + 1) + 1) / (cL + 1) a level, so a
// first study multiplies it by c + 1 and level L stands near cL + 1 times the
// start. Computer countries study their limit technologies level after level
// towards a troop target that grows with the turn, and the pool eats twice a
// citizen's food: every c stays well below 1 (Chiefdom too, though it is held
// from the start), or a small capital's pool outgrows what its lands feed.
// "happy" supplies are shared among a level's citizens. A level that a famine
// has emptied to its floor of 100 takes the whole supply, and the next turn's
// production weighs that happiness over the citizens the level has grown by
// since: the supplies of levels 0 and 1, which famines empty, stay small.
// "incc" is the coefficient of a raised rate (1 unless given). The food
// technologies, which every computer country raises for the whole game, take
// 0.5: at 1 a rich capital's food carries it into the millions, where the
// growth law doubles and halves it from turn to turn.
// Logging raises the whole "Natural" kind, so the lands yield field stone
// with their timber: Masonry's first levels are paid from a country's own
// lands, and Archery, which asks what Logging raises, from either. Masonry's Stone price then rises with the cube of its level: every
// level raises the castles a conqueror meets, and computer countries study it
// all game. Warriors' levels cost money, the first-era use of a treasury.
export const TECHS = [
  // The five every country starts with, in this order.
  t('Chiefdom', 'Chiefdom', ANC, [100, 90], { house: 0.1, text: 'Rule by a chief. Raises the troop limit.' }),
  t('Pastoralism', 'Pastoralism', ANC, [100, 162], { inc: 'Pasture', incc: 0.5, text: 'Herds on open grass. More from pastures.' }),
  t('Agriculture', 'Agriculture', ANC, [100, 234], { inc: 'Crop', incc: 0.5, bld: ['Storehouse'], text: 'Fields and harvests. More from crops.' }),
  t('Religion', 'Religion', ANC, [100, 306], { happy: [0, 50], text: 'Shared belief makes common people content.' }),
  t('Warriors', 'Warriors', ANC, [100, 18], { cls: true, need: [[MONY, 10, 1.5]] }),
  t('Logging', 'Logging', ANC, [260, 248], { inc: 'Natural', text: 'Timber and field stone from the lands.' }),
  t('Bow', 'Archery', ANC, [260, 217], { cls: true, pre: [['Logging', 2]], need: [['Natural', 10, 1.2]] }),
  t('Fishing', 'Fishing', ANC, [260, 2], { inc: 'Food', incc: 0.5, text: 'Nets and boats. More food of every kind.' }),
  t('Masonry', 'Masonry', ANC, [260, 88], { inc: 'Quarrying', house: 0.05, bld: ['Walls'], need: [['Stone', 15, 3]], text: 'Cut stone for walls. Raises the troop limit.' }),
  t('Bronze Working', 'Bronze Working', ANC, [260, 179], { ind: ['Copper', 'Bronze'], need: [['Copper ore', 15, 1.3]], el: [1, 0, 0, 0], eint: 2, text: 'Smelting copper and tin into bronze.' }),
  t('Horseback Riding', 'Horseback Riding', ANC, [260, 330], { cls: true, need: [['Horses', 10, 1.2]] }),
  t('Spear', 'Spear', ANC, [260, 278], { cls: true, need: [['Wood', 10, 1.2]] }),
  t('Sword', 'Bronze Sword', ANC, [260, 196], { cls: true, pre: [['Bronze Working', 1]], need: [['Bronze', 10, 1.2]] }),
  t('Chariot', 'Chariot', ANC, [260, 347], { cls: true, pre: [['Horseback Riding', 1]], need: [['Wood', 15, 1.2]] }),
  t('Monarchy', 'Monarchy', ANC, [260, 16], { gold: true, house: 0.3, pre: [['Chiefdom', 2]], need: [[MONY, 20, 1.2]], el: [0, 1, 0, 0], eint: 2, text: 'A crowned ruler. Raises the troop limit.' }),
  t('Currency', 'Currency', ANC, [260, 310], { ind: [MONY], trade: 1.2, pre: [['Logging', 1]], need: [['Wood', 10, 1.2]], text: 'Tokens and coins for trade. Opens the mint.' }),
  t('Iron Working', 'Iron Working', ANC, [260, 163], { ind: ['Iron'], cit: [0, 100], pre: [['Bronze Working', 1]], need: [['Iron ore', 15, 1.3]], text: 'Smelting iron ore.' }),
  t('Road', 'Roads', ANC, [260, 33], { trade: 1.2, need: [['Stone', 10, 1.2]], text: 'Paved roads carry more trade.' }),
  t('Writing', 'Writing', ANC, [260, 121], { el: [0, 0, 1, 0], eint: 2, need: [['Wood', 10, 1.2]], text: 'Records and letters.' }),
  t('Mysticism', 'Mysticism', ANC, [260, 52], { happy: [1, 50], pre: [['Religion', 2]], text: 'Rites that please the craftsmen.' }),
  t('Ceremonial Burial', 'Ceremonial Burial', ANC, [580, 222], { bld: ['Ancient Landmarks'], pre: [['Religion', 1]], need: [['Stone', 20, 1.3]], text: 'Monuments for the ages. Opens the landmarks.' }),

  t('Feudalism', 'Feudalism', MID, [420, 8], { gold: true, house: 0.3, pre: [['Monarchy', 1]], need: [[MONY, 40, 1.2]], el: [0, 1, 0, 0], eint: 2, text: 'Lords and vassals.' }),
  t('Construction', 'Construction', MID, [420, 61], { bld: ['Fort'], pre: [['Masonry', 2]], need: [['Stone', 30, 1.3]], text: 'Forts on the border.' }),
  t('Castles', 'Castles', MID, [420, 117], { bld: ['Castle'], pre: [['Construction', 1], ['Masonry', 3]], need: [['Stone', 50, 1.3], ['Iron', 10, 1.2]], text: 'Stone castles.' }),
  t('Stirrups', 'Stirrups', MID, [420, 321], { pre: [['Horseback Riding', 2]], need: [['Iron', 10, 1.2]], text: 'Riders who keep their seat. Cavalry grows faster.' }),
  t('Crusader', 'Holy Orders', MID, [420, 145], { cls: true, pre: [['Iron Working', 1]], need: [['Iron', 15, 1.2]] }),
  t('Knights', 'Chivalry', MID, [420, 335], { cls: true, pre: [['Stirrups', 1]], need: [['Iron', 15, 1.2]] }),
  t('War elephant', 'War Elephants', MID, [420, 356], { cls: true, pre: [['Horseback Riding', 1]], need: [['Ivory', 5, 1.2]] }),
  t('Light Cavalry', 'Light Cavalry', MID, [420, 234], { cls: true, pre: [['Stirrups', 1]], need: [['Horses', 15, 1.2]] }),
  t('Mounted Archers', 'Mounted Archery', MID, [420, 215], { cls: true, pre: [['Bow', 1], ['Horseback Riding', 1]], need: [['Horses', 15, 1.2]] }),
  t('Crossbowman', 'Crossbows', MID, [420, 205], { cls: true, pre: [['Bow', 2]], need: [['Iron', 10, 1.2]] }),
  t('Longbowman', 'Longbows', MID, [420, 195], { cls: true, pre: [['Bow', 3]], need: [['Wood', 20, 1.2]] }),
  t('Halberdier', 'Pole Arms', MID, [420, 269], { cls: true, pre: [['Spear', 2]], need: [['Iron', 10, 1.2]] }),
  t('Philosophy', 'Philosophy', MID, [420, 164], { happy: [2, 4000], el: [1, 0, 1, 0], eint: 2, pre: [['Writing', 2]], text: 'Schools of thought please the merchants.' }),
  t('Guilds', 'Guilds', MID, [420, 299], { ind: ['Cloth', 'Clothes'], bld: ['Workshop'], pre: [['Currency', 1]], need: [['Cloth', 15, 1.2]], text: 'Craft guilds. Better cloth and clothes.' }),
  t('Republic', 'Republic', MID, [420, 185], { house: 0.4, pre: [['Philosophy', 1]], need: [[MONY, 50, 1.2]], el: [1, 0, 0, 0], eint: 2, text: 'Rule by citizens. Raises the troop limit.' }),
  t('Mining', 'Mining', MID, [420, 90], { inc: 'Coal', bld: ['Mine'], pre: [['Masonry', 1]], need: [['Wood', 20, 1.2]], text: 'Deep mines for coal and ore.' }),
  t('Horse Breeding', 'Horse Breeding', MID, [420, 132], { inc: 'Livestock', bld: ['Ranch'], pre: [['Pastoralism', 2]], need: [['Horses', 10, 1.2]], text: 'Studs and ranches.' }),
  t('Trade Routes', 'Trade Routes', MID, [420, 17], { trade: 1.3, bld: ['Market'], pre: [['Road', 2]], need: [[MONY, 30, 1.2]], text: 'Caravans and markets.' }),

  t('Printing', 'Printing', REN, [100, 15], { gold: true, pre: [['Writing', 3]], need: [['Wood', 40, 1.3]], el: [0, 0, 1, 0], eint: 2, text: 'Books for everyone.' }),
  t('Gunpowder', 'Gunpowder', REN, [100, 215], { ind: ['Gunpowder'], pre: [['Mining', 1]], need: [['Saltpeter', 20, 1.3]], text: 'Black powder from saltpeter and coal.' }),
  t('Navigation', 'Navigation', REN, [100, 120], { bld: ['Harbour'], trade: 1.3, pre: [['Trade Routes', 1]], need: [['Wood', 40, 1.3]], text: 'Ships that cross oceans.' }),
  t('Banking', 'Banking', REN, [100, 309], { bld: ['Bank'], trade: 1.3, pre: [['Currency', 3]], need: [[MONY, 80, 1.3]], text: 'Credit and banks.' }),
  t('Camelry', 'Camel Corps', REN, [260, 79], { cls: true, pre: [['Horse Breeding', 1]], need: [['Meat', 20, 1.2]] }),
  t('Wand', 'Sorcery', REN, [260, 205], { cls: true, pre: [['Mysticism', 2]], need: [['Jade', 10, 1.2]] }),
  t('Bombard', 'Bombards', REN, [260, 161], { cls: true, pre: [['Gunpowder', 1]], need: [['Iron', 20, 1.2]] }),
  t('Musketeer', 'Muskets', REN, [260, 178], { cls: true, pre: [['Gunpowder', 1]], need: [['Gunpowder', 10, 1.2]] }),
  t('Dragoon', 'Dragoons', REN, [260, 355], { cls: true, pre: [['Musketeer', 1], ['Stirrups', 1]], need: [['Horses', 20, 1.2]] }),
  t('Angel', 'Theology', REN, [260, 309], { cls: true, pre: [['Religion', 3]], need: [['Gold', 10, 1.2]] }),
  t('Humanism', 'Humanism', REN, [260, 48], { happy: [3, 6000], pre: [['Printing', 1]], el: [0, 1, 0, 0], eint: 2, text: 'Arts that please the gentry.' }),
  t('Plantations', 'Plantations', REN, [260, 133], { inc: 'Crop', pre: [['Agriculture', 3]], need: [['Wood', 30, 1.2]], text: 'Large estates of sugar, coffee and tobacco.' }),

  t('Steam Engine', 'Steam Engine', IND, [100, 281], { gold: true, pre: [['Mining', 2]], need: [['Coal', 40, 1.3], ['Iron', 20, 1.3]], el: [1, 0, 0, 0], eint: 2, text: 'Power from coal and steam.' }),
  t('Steel', 'Steel', IND, [100, 110], { ind: ['Steel'], pre: [['Iron Working', 3]], need: [['Coal', 30, 1.3]], text: 'Steel from iron and coal.' }),
  t('Industrialization', 'Industrialization', IND, [100, 162], { bld: ['Factory'], pre: [['Steam Engine', 1]], need: [['Iron', 30, 1.3]], text: 'Factories multiply industry.' }),
  t('Economics', 'Economics', IND, [260, 8], { happy: [4, 15000], pre: [['Banking', 1]], need: [[MONY, 100, 1.3]], text: 'Prosperity that pleases the rich.' }),
  t('Field gun', 'Artillery', IND, [260, 57], { cls: true, pre: [['Bombard', 1], ['Steel', 1]], need: [['Steel', 20, 1.2]] }),
  t('Rifleman', 'Rifling', IND, [260, 304], { cls: true, pre: [['Musketeer', 1]], need: [['Steel', 15, 1.2]] }),
  t('Machine gun', 'Machine Guns', IND, [260, 246], { cls: true, pre: [['Rifleman', 1]], need: [['Steel', 20, 1.2]] }),
  t('Dragon', 'Dragon Taming', IND, [260, 215], { cls: true, pre: [['Wand', 2]], need: [['Gold', 20, 1.2]] }),
  t('Vulcanization', 'Vulcanization', IND, [260, 91], { inc: 'Rubber', pre: [['Plantations', 1]], need: [['Coal', 20, 1.2]], text: 'Rubber that lasts.' }),

  t('Railroad', 'Railroad', STM, [100, 160], { gold: true, bld: ['Railway station'], trade: 1.5, pre: [['Steam Engine', 2], ['Steel', 1]], need: [['Steel', 40, 1.3]], el: [0, 0, 0, 1], eint: 2, text: 'Railways across the land.' }),
  t('Refining', 'Refining', STM, [100, 9], { inc: 'Oil', pre: [['Steam Engine', 1]], need: [['Steel', 20, 1.3]], text: 'Oil wells and refineries.' }),
  t('Infantry', 'Conscription', STM, [100, 267], { cls: true, pre: [['Rifleman', 1]], need: [['Steel', 20, 1.2]] }),
  t('Mortar', 'Mortars', STM, [260, 193], { cls: true, pre: [['Field gun', 1]], need: [['Steel', 20, 1.2]] }),
  t('Mark 1', 'Landships', STM, [260, 45], { cls: true, pre: [['Refining', 1], ['Machine gun', 1]], need: [['Steel', 40, 1.2]] }),
  t('Sniper', 'Marksmanship', STM, [260, 1], { cls: true, pre: [['Rifleman', 2]], need: [['Steel', 15, 1.2]] }),

  t('Electricity', 'Electricity', ELE, [100, 123], { gold: true, bld: ['Power plant'], pre: [['Railroad', 1]], need: [['Copper', 60, 1.3]], el: [1, 0, 1, 0], eint: 2, text: 'Power lines and light.' }),
  t('Electromagnetism', 'Electromagnetism', ELE, [100, 294], { ind: ['Aluminium'], pre: [['Electricity', 1]], need: [['Copper', 40, 1.3]], text: 'Motors and aluminium smelting.' }),
  t('Refrigeration', 'Refrigeration', ELE, [100, 200], { happy: [5, 20000], pre: [['Electricity', 1]], need: [['Steel', 30, 1.3]], text: 'Fresh food all year pleases the wealthiest.' }),
  t('SPA', 'Self-propelled Artillery', ELE, [260, 126], { cls: true, pre: [['Mortar', 1], ['Mark 1', 1]], need: [['Steel', 40, 1.2]] }),
  t('Mechanized infantry', 'Motorized Infantry', ELE, [260, 175], { cls: true, pre: [['Infantry', 1], ['Refining', 1]], need: [['Oil', 20, 1.2]] }),
  t('Bazooka', 'Rockets', ELE, [260, 330], { cls: true, pre: [['Infantry', 1]], need: [['Steel', 20, 1.2]] }),
  t('Tank', 'Tanks', ELE, [260, 213], { cls: true, pre: [['Mark 1', 1]], need: [['Steel', 50, 1.2], ['Oil', 20, 1.2]] }),

  t('Mass Production', 'Mass Production', MAS, [100, 114], { gold: true, ind: ['Automobile'], pre: [['Electricity', 2], ['Industrialization', 2]], need: [['Steel', 80, 1.3]], el: [1, 0, 0, 1], eint: 2, text: 'Assembly lines.' }),
  t('Superconductors', 'Superconductors', MAS, [100, 20], { ind: ['Aluminium'], pre: [['Electromagnetism', 2]], need: [['Aluminium', 30, 1.3]], text: 'Wires without resistance.' }),
  t('Broadcasting', 'Broadcasting', MAS, [100, 333], { happy: ['AllNumber', 20000], pre: [['Electricity', 1]], need: [['Copper', 50, 1.3]], text: 'Radio and television for everyone.' }),
  t('Flamethrower', 'Flamethrowers', MAS, [260, 2], { cls: true, pre: [['Refining', 2]], need: [['Oil', 30, 1.2]] }),
  t('Guerrilla', 'Guerrilla Warfare', MAS, [260, 32], { cls: true, pre: [['Infantry', 2]], need: [['Steel', 10, 1.2]] }),
  t('Helicopter', 'Rotorcraft', MAS, [260, 259], { cls: true, pre: [['Electromagnetism', 1]], need: [['Aluminium', 30, 1.2]] }),
  t('MRL', 'Rocket Artillery', MAS, [260, 205], { cls: true, pre: [['Bazooka', 1], ['SPA', 1]], need: [['Steel', 50, 1.2]] }),
  t('Dinosaurs', 'Genetic Revival', MAS, [260, 52], { cls: true, pre: [['Dragon', 1]], need: [['Meat', 100, 1.2]] }),
  t('Nuclear Fission', 'Nuclear Fission', MAS, [420, 67], { inc: 'Uranium', pre: [['Electromagnetism', 2]], need: [['Steel', 60, 1.3]], text: 'Power from the atom.' }),

  t('Computers', 'Computers', INF, [100, 286], { gold: true, ind: ['Electronics'], pre: [['Mass Production', 1]], need: [['Copper', 80, 1.3]], el: [0, 0, 1, 1], eint: 2, text: 'Thinking machines.' }),
  t('Condensed Matter Physics', 'Condensed Matter Physics', INF, [100, 341], { inc: 'Rare earths', pre: [['Superconductors', 1]], need: [['Aluminium', 40, 1.3]], text: 'The physics of solids.' }),
  t('Room-temperature Superconductor', 'Room-temperature Superconductor', INF, [100, 82], { trade: 2, pre: [['Condensed Matter Physics', 1]], need: [['Rare earths', 30, 1.3]], text: 'Lossless power everywhere.' }),
  t('Iron men', 'Powered Armour', INF, [260, 320], { cls: true, pre: [['Computers', 1]], need: [['Electronics', 20, 1.2]] }),
  t('Modern Armor', 'Composite Armour', INF, [260, 343], { cls: true, pre: [['Tank', 2]], need: [['Electronics', 20, 1.2]] }),
  t('HEL', 'Lasers', INF, [260, 186], { cls: true, pre: [['Computers', 1]], need: [['Electronics', 30, 1.2]] }),
  t('Railgun', 'Railguns', INF, [260, 61], { cls: true, pre: [['Room-temperature Superconductor', 1]], need: [['Electronics', 30, 1.2]] }),
];

// ------------------------------------------------------------ buildings
const b = (Index, Name, Kind, Color, Explanation, cit, inc, needs, trade = 1, industry = 1, x = {}) => {
  const rec = {
    Index, Name, Kind, Landmark: x.landmark ? 1 : 0, Country: x.country ?? -1, Color, Explanation,
    CitizenLevel: cit[0], CitizenNumber: cit[1],
    IncreaseResource: inc ? inc[0] : -1, IncreaseResourceCoefficient: inc ? inc[1] : 1,
    TradeVolume: trade, Industry: industry,
  };
  for (let i = 0; i < 4; i++) {
    rec[`NeedResource${i + 1}`] = needs[i] ? needs[i][0] : -1;
    rec[`NeedCoefficient${i + 1}`] = needs[i] ? needs[i][1] : -1;
  }
  for (let i = 1; i <= 6; i++) rec[`Happy${i}`] = 0;
  return rec;
};
const LM = 'Ancient Landmarks';
const lm = (Index, country, Color, cit, needs, trade, industry, text) =>
  b(Index, Index, LM, Color, text, cit, null, needs, trade, industry, { landmark: 1, country });
export const BUILDINGS = [
  b('Walls', 'Walls', 'Defence', 0, 'Stone walls round the capital of {3}.', [0, 100], null, [['Stone', 30], ['Wood', 10]]),
  b('Fort', 'Fort', 'Defence', 1, 'A garrisoned fort guards {3}.', [0, 300], null, [['Stone', 60], ['Iron', 10]]),
  b('Castle', 'Castle', 'Defence', 2, 'A great castle towers over {3}.', [1, 200], null, [['Stone', 120], ['Iron', 30], ['Wood', 60]]),
  b('Storehouse', 'Storehouse', 'Farm', 3, 'Keeps the harvests of {3}.', [0, 100], ['Crop', 1.5], [['Wood', 20]]),
  b('Workshop', 'Workshop', 'Craft', 4, 'Craftsmen of {3} work faster.', [1, 100], null, [['Wood', 30], ['Stone', 10]], 1, 1.5),
  b('Mine', 'Mine', 'Craft', 5, 'Shafts deep under {3}.', [0, 200], ['Quarrying', 1.5], [['Wood', 40]]),
  b('Ranch', 'Ranch', 'Farm', 6, 'Herds graze across {3}.', [0, 100], ['Pasture', 1.5], [['Wood', 20]]),
  b('Market', 'Market', 'Commerce', 7, 'Traders gather in {3}.', [1, 100], null, [['Wood', 20], ['Stone', 20]], 1.5, 1),
  b('Harbour', 'Harbour', 'Commerce', 8, 'Ships come and go from {3}.', [1, 200], ['Fish', 1.5], [['Wood', 60], ['Stone', 30]], 1.5, 1),
  b('Bank', 'Bank', 'Commerce', 9, 'The money houses of {3}.', [2, 100], null, [['Stone', 40], ['Silver', 20]], 2, 1),
  b('Factory', 'Factory', 'Industry', 4, 'Smokestacks rise over {3}.', [2, 200], null, [['Steel', 40], ['Stone', 40]], 1, 2),
  b('Railway station', 'Railway station', 'Commerce', 7, 'Trains link {3} with the world.', [2, 200], null, [['Steel', 60]], 2, 1.2),
  b('Power plant', 'Power plant', 'Industry', 5, 'Power for the cities of {3}.', [3, 200], null, [['Steel', 80], ['Copper', 40]], 1, 2.5),
  lm('Pyramids', 'Egypt', 3, [0, 500], [['Stone', 300]], 1, 1.5, 'Tombs of the kings rise over {3}.'),
  lm('Great Wall', 'China', 0, [0, 500], [['Stone', 400]], 1, 1.5, 'A wall across the whole north of {3}.'),
  lm('Colosseum', 'Italy', 1, [1, 300], [['Stone', 300]], 1.5, 1, 'Games for the people of {3}.'),
  lm('Parthenon', 'Greece', 2, [1, 300], [['Stone', 250]], 1.5, 1, 'A temple above the city of {3}.'),
  lm('Stonehenge', 'United Kingdom', 6, [0, 300], [['Stone', 200]], 1, 1.5, 'Standing stones on the plains of {3}.'),
  lm('Angkor Wat', 'Cambodia', 7, [0, 400], [['Stone', 300]], 1, 1.5, 'A temple city in the forests of {3}.'),
  lm('Machu Picchu', 'Peru', 8, [0, 400], [['Stone', 250]], 1.5, 1, 'A city in the clouds of {3}.'),
  lm('Taj Mahal', 'India', 9, [2, 200], [['Stone', 300], ['Jade', 20]], 1.5, 1, 'A marble tomb in {3}.'),
  lm('Petra', 'Jordan', 3, [0, 300], [['Stone', 250]], 2, 1, 'A city carved from the rock of {3}.'),
  lm('Chichen Itza', 'Mexico', 5, [0, 400], [['Stone', 300]], 1, 1.5, 'A stepped pyramid in {3}.'),
  lm('Seokguram', 'Korea', 2, [0, 300], [['Stone', 200]], 1, 1.5, 'A stone Buddha watches the sea of {3}.'),
];

// ------------------------------------------------------------ industries
// Offsets from the quest board's centre (170, 279); the board is 340 x 605.
const ind = (Index, Period, Board, X, Y, needs, inc, coef) => {
  const rec = { Index, Period, Board, X, Y, IncreaseResource: inc, IncreaseResourceCoefficient: coef };
  for (let i = 0; i < 3; i++) {
    rec[`NeedResource${i + 1}`] = needs[i] ? needs[i][0] : -1;
    rec[`NeedCoefficient${i + 1}`] = needs[i] ? needs[i][1] : -1;
  }
  return rec;
};
export const INDUSTRIES = [
  // Raw industries: named after a kind, they show what the lands yield.
  ind('Crop', ANC, 'Resource1', -100, -180, [], 'Wheat', 1),
  ind('Pasture', ANC, 'Resource1', 0, -180, [], 'Cattle', 1),
  ind('Jewelry', ANC, 'Resource1', 100, -180, [], 'Pearl', 1),
  ind('Arms', ANC, 'Resource1', 0, 60, [], 'Meat', 1),
  ind('Food', ANC, 'Resource2', -100, -180, [], 'Fish', 1),
  ind('Natural', ANC, 'Resource2', 0, -180, [], 'Wood', 1),
  ind('Animal', ANC, 'Resource2', 100, -180, [], 'Hide', 1),
  ind('Metal', ANC, 'Resource2', -100, -60, [], 'Iron ore', 1),
  // Recipes: consecutive records of one industry run in order.
  ind('Cloth', ANC, 'Industry1', -100, -180, [['Cotton', 2]], 'Cloth', 1),
  ind('Cloth', null, 'Industry1', -100, -180, [['Wool', 2]], 'Cloth', 1),
  ind('Clothes', ANC, 'Industry1', 0, -180, [['Cloth', 1]], 'Clothes', 1),
  ind('Clothes', null, 'Industry1', 0, -180, [['Hide', 2]], 'Clothes', 1),
  ind('Meat', ANC, 'Industry1', 100, -180, [['Cattle', 2]], 'Meat', 4),
  ind('Meat', null, 'Industry1', 100, -180, [['Sheep', 2]], 'Meat', 3),
  ind('Mony', ANC, 'Industry1', -100, -60, [['Silver', 1]], 'Mony', 0),
  // Smelting: with Coal held the coal recipe runs and the wood one is never
  // reached; without Coal the wood recipe does the work.
  ind('Copper', ANC, 'Industry2', -100, -180, [['Coal', 1], ['Copper ore', 2]], 'Copper', 1),
  ind('Copper', null, 'Industry2', -100, -180, [['Wood', 2], ['Copper ore', 2]], 'Copper', 1),
  ind('Bronze', ANC, 'Industry2', 0, -180, [['Coal', 1], ['Copper', 1], ['Tin ore', 1]], 'Bronze', 2),
  ind('Bronze', null, 'Industry2', 0, -180, [['Wood', 2], ['Copper', 1], ['Tin ore', 1]], 'Bronze', 2),
  ind('Iron', MID, 'Industry2', 100, -180, [['Coal', 1], ['Iron ore', 2]], 'Iron', 1),
  ind('Iron', null, 'Industry2', 100, -180, [['Wood', 3], ['Iron ore', 2]], 'Iron', 1),
  ind('Gunpowder', REN, 'Industry2', -100, -60, [['Saltpeter', 2], ['Coal', 1]], 'Gunpowder', 1),
  ind('Steel', IND, 'Industry3', -100, -180, [['Iron', 2], ['Coal', 2]], 'Steel', 1),
  ind('Aluminium', ELE, 'Industry3', 0, -180, [['Bauxite', 3], [MONY, 5]], 'Aluminium', 1),
  ind('Automobile', MAS, 'Industry3', 100, -180, [['Steel', 2], ['Rubber', 1], ['Oil', 1]], 'Automobile', 1),
  ind('Electronics', INF, 'Industry3', -100, -60, [['Rare earths', 1], ['Copper', 2], [MONY, 10]], 'Electronics', 1),
];

// ------------------------------------------------------------ quests
// Record number = quest ID. {0} line break, {2} the player's country,
// {3} the target land, {4} the building of a build quest.
const q = (Index, QuestKind, Text, Explanation, OpenDialogueText = -1, EndDialogueText = -1) =>
  ({ Index, QuestKind, Text, Explanation, OpenDialogueText, EndDialogueText });
export const QUESTS = [
  q('Tribute', 0, 'Tribute from {3}', 'The people of {3} send goods to {2}.'),
  q('Trade', 1, 'Merchants of {3}', 'Traders offer an exchange.{0}Deal while stock lasts.'),
  q('Aid', 2, 'Aid for {3}', '{3} asks {2} for help.'),
  q('Ruins', 3, 'Ruins in {3}', 'Old ruins were found in {3}.', 'Dust and silence.{0}Something moves below.', 'The ruins fall quiet.'),
  q('Monster army', 4, 'Monsters in {3}', 'A monster army marches on {3}.{0}Defend it!'),
  q('Envoy', 5, 'Envoy to {3}', 'Send an envoy to {3}.'),
  q('Famine relief', 2, 'Famine in {3}', 'The harvest failed in {3}.'),
  q('Festival', 5, 'Festival in {3}', 'Join the festival of {3}.'),
  q('Pilgrimage', 5, 'Pilgrims in {3}', 'Pilgrims pass through {3}.'),
  q('Cave', 3, 'Cave in {3}', 'A deep cave opens in {3}.', 'Cold air rises.{0}Eyes shine in the dark.', 'You climb back to daylight.'),
  q('Lost temple', 6, 'Temple of {3}', 'A forgotten temple stands in {3}.', 'Old gods guard this place.', 'The temple gives up its secret.'),
  q('Border visit', 5, 'Visit {3}', 'The ruler of {3} invites {2}.'),
  q('Expedition', 6, 'Expedition to {3}', 'A great expedition sets out for {3}.', 'The road ends here.{0}Beware.', 'The expedition returns home.'),
  q('Build', 5, 'Build {4} in {3}', '{3} wants {4}.'),
  q('Legend', 6, 'Legend of {3}', 'Songs tell of a treasure in {3}.', 'The song was true.', 'The legend lives on.'),
];

// ------------------------------------------------------------ titles
// Record 0's name is followed by the player's country.
export const ACHIEVEMENTS = [
  { Index: 'the King', Name: 'the King of', Lv: 1, CountriesN: 5, ConditionText: 'Hold 5 lands.', Explanation: 'Your will grows twice as fast.' },
  { Index: 'the Great', Name: 'the Great', Lv: 2, CountriesN: 15, ConditionText: 'Hold 15 lands.', Explanation: 'Your will grows twice as fast again.' },
  { Index: 'the Emperor', Name: 'the Emperor', Lv: 3, CountriesN: 40, ConditionText: 'Hold 40 lands.', Explanation: 'Your troops grow twice as fast.' },
  { Index: 'the Lion King', Name: 'the Lion King', Lv: 4, CountriesN: 80, ConditionText: 'Hold 80 lands.', Explanation: 'Bards sing your name.' },
  { Index: 'the King of Kings', Name: 'the King of Kings', Lv: 5, CountriesN: 150, ConditionText: 'Hold 150 lands.', Explanation: 'Every capital produces twice as much.' },
];

export const CONFERENCES = [
  { Index: 'Summit', ConferenceKind: 0 },
  { Index: 'Union', ConferenceKind: 0 },
];

// Records 0-5 never come from chests; 6 and 7 are the early finds.
export const ITEMS = [
  { Index: 'Stone Knife', Lv: 1, Kind: 'Dagger', Attack: 1, Defence: 0 },
  { Index: 'Linen Shirt', Lv: 1, Kind: 'Clothes', Attack: 0, Defence: 1 },
  { Index: 'Hunting Knife', Lv: 2, Kind: 'Dagger', Attack: 2, Defence: 0 },
  { Index: 'Padded Coat', Lv: 3, Kind: 'Clothes', Attack: 0, Defence: 2 },
  { Index: 'Bone Dagger', Lv: 4, Kind: 'Dagger', Attack: 3, Defence: 0 },
  { Index: 'Hide Jerkin', Lv: 5, Kind: 'Leather Armor', Attack: 0, Defence: 3 },
  { Index: 'Bronze Dagger', Lv: 1, Kind: 'Dagger', Attack: 2, Defence: 0 },
  { Index: 'Leather Vest', Lv: 2, Kind: 'Leather Armor', Attack: 0, Defence: 2 },
  { Index: 'Iron Dagger', Lv: 5, Kind: 'Dagger', Attack: 4, Defence: 0 },
  { Index: 'Silk Robe', Lv: 8, Kind: 'Clothes', Attack: 0, Defence: 4 },
  { Index: 'Steel Dagger', Lv: 12, Kind: 'Dagger', Attack: 6, Defence: 1 },
];

// Monster n: weak for small empires, strong near the end.
const MONSTER_NAMES = [
  'Slime', 'Rat', 'Bat', 'Beetle', 'Snake', 'Wolf', 'Goblin', 'Boar', 'Spider', 'Kobold',
  'Skeleton', 'Zombie', 'Orc', 'Harpy', 'Bear', 'Ghoul', 'Lizardman', 'Wraith', 'Ogre', 'Troll',
  'Minotaur', 'Basilisk', 'Wyvern', 'Golem', 'Chimera', 'Vampire', 'Giant', 'Hydra', 'Lich', 'Demon',
  'Behemoth', 'Ancient Dragon',
];
export const MONSTERS = MONSTER_NAMES.map((Note, n) => {
  const s = n < 4 ? 1 + Math.floor(n / 2) : Math.round(2 + (n - 3) * (13 / 28));
  return {
    Strength: s, Intellect: Math.max(1, s - 1), Perception: s, Endurance: s,
    Speed: Math.max(1, Math.round(s * 0.8)), Charisma: 1, Luck: Math.max(1, Math.round(s / 2)), Note,
  };
});

export const BATTLE_DIALOGUE = [
  { Greeting: 'For our land!', Attack: 'Charge!', Death: 'We are{0}beaten...', Note: 0 },
  { Greeting: 'You shall not pass.', Attack: 'Strike now!', Death: 'Retreat!', Note: 0 },
  { Greeting: 'Stand firm!', Attack: 'Forward!', Death: 'Remember{0}us...', Note: 0 },
];
