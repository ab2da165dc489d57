// Writes the authored tables (tables.mjs) as the game's data files.
import { writeDataFile } from './datafile.mjs';
import * as T from './tables.mjs';

const slots = (base, n) => Array.from({ length: n }, (_, i) => `${base}${i + 1}`);

// Every recipe carries its industry's era, so the first one of a group does.
let last = null;
const industries = T.INDUSTRIES.map((r) => {
  const rec = { ...r };
  if (rec.Period === null) {
    if (!last || last.Index !== rec.Index) throw new Error(`recipe ${rec.Index} has no era`);
    rec.Period = last.Period;
  }
  last = rec;
  return rec;
});

writeDataFile('Tech.txt', [
  'Index', 'Name', 'Period', 'Importance', 'Explanation',
  'IncreaseResource', 'IncreaseResourceCoefficient', 'IncreaseResourceCoefficientIndex',
  'IndustryIndex1', 'IndustryIndex2', 'IndustryProductivity',
  'TradeVolumeRate', 'ClassIncreaseIndex', 'ClassIncreaseCoefficient',
  'CitizenLevel', 'CitizenNumber', 'HappyIndex', 'HappyCoefficient', 'House', 'EInterval',
  'BuildingIndex1', 'BuildingIndex2',
  ...slots('NeedResource', 3), ...slots('NeedCoefficient', 3), ...slots('NeedIndexNumber', 3),
  ...slots('Prerequisites', 3), ...slots('PrerequisitesLv', 3),
  'Reason', 'Emotion', 'Idea', 'Sense',
  'Radius', 'Angle', 'Radius1', 'Angle1', 'Radius2', 'Angle2',
], T.TECHS);

writeDataFile('Class.txt', [
  'Index', 'Name', 'UnitClass', 'Period',
  'Hp', 'PhysicalShortDamage', 'PhysicalLongDamage', 'Range', 'BasicSpeed', 'Maneuverability', 'Increase',
  'Direct', 'Skill', 'Specialty', 'AdvantageTile1', 'AdvantageTile2',
  'DrawClass', 'DrawX', 'DrawY', 'LSDrawSame',
  ...slots('NeedResource', 3), ...slots('NeedCoefficient', 3),
  'Reason', 'Emotion', 'Idea', 'Sense',
], T.CLASSES);

writeDataFile('Resource.txt', ['Index', 'Name', 'Kind1', 'Kind2', 'Period', 'ProductKey', 'Value'], T.RESOURCES);

writeDataFile('Building.txt', [
  'Index', 'Name', 'Kind', 'Landmark', 'Country', 'Color', 'Explanation', 'CitizenLevel', 'CitizenNumber',
  'IncreaseResource', 'IncreaseResourceCoefficient', ...slots('NeedResource', 4), ...slots('NeedCoefficient', 4),
  'TradeVolume', 'Industry', ...slots('Happy', 6),
], T.BUILDINGS);

writeDataFile('Industry.txt', [
  'Index', 'Period', 'Board', 'X', 'Y', ...slots('NeedResource', 3), ...slots('NeedCoefficient', 3),
  'IncreaseResource', 'IncreaseResourceCoefficient',
], industries);

writeDataFile('Quest.txt', ['Index', 'QuestKind', 'Text', 'Explanation', 'OpenDialogueText', 'EndDialogueText'], T.QUESTS);
writeDataFile('Achievement.txt', ['Index', 'Name', 'Lv', 'CountriesN', 'ConditionText', 'Explanation'], T.ACHIEVEMENTS);
writeDataFile('Conference.txt', ['Index', 'ConferenceKind'], T.CONFERENCES);
writeDataFile('Item.txt', ['Index', 'Lv', 'Kind', 'Attack', 'Defence'], T.ITEMS);
writeDataFile('Monsters.txt', ['Strength', 'Intellect', 'Perception', 'Endurance', 'Speed', 'Charisma', 'Luck', 'Note'], T.MONSTERS);
writeDataFile('BattleDialogue.txt', ['Greeting', 'Attack', 'Death', 'Note'], T.BATTLE_DIALOGUE);
console.log('tables written');
