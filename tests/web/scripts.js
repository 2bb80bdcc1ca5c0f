// Driver scripts the browser tests play on the page and on the native game alike.
'use strict';

// From the title: a tap, the tutorial closed, 200 blows on the forge (some dropping medals), every
// page of the page bar opened and a skill bought.
const PLAY = [
  'set __goldMedal_new 100',
  'tap 0.5 0.5',
  'wait 5',
  'press "Tutorial Close"',
  'wait 0.5',
  ...Array(200).fill('tap 0.5 0.45'),
  'wait 2',
  'press "Page Button Skill"',
  'wait 0.5',
  'press "Skill Buy 1"',
  'wait 0.5',
  'press "Page Button Book"',
  'wait 0.5',
  'press "Page Button Shop"',
  'wait 0.5',
  'press "Page Button Option"',
  'wait 0.5',
  'press "Page Button Raid"',
  'wait 1',
  'press "Page Button Forge"',
  'wait 1',
  'state',
];

// The forge mid-way through a sword: the player state a screenshot of the forge starts from.
const FORGE_STATE = [
  'set __isSkipTutorial_1206 1',
  'set __goldMedal_new 12840',
  'set __gem 35',
  'set __userSwordId 7',
  'set __userSwordLv 3',
  'set __userSkillID_01Lv 4',
];

module.exports = { FORGE_STATE, PLAY };
