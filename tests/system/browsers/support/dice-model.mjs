// The game's coupling written here on its own, to check the page against:
// its own turn table, its own coupling, its own victory rule.

const up = 0, down = 1, right = 2, left = 3;

// The orientation after each turn, one row per code 1..24, in the columns
// up, down, right, left.
const turned = [
  [5, 2, 3, 4], [1, 6, 9, 22], [11, 20, 18, 1], [23, 8, 1, 18], [6, 1, 21, 10], [2, 5, 15, 16],
  [10, 9, 11, 8], [4, 15, 7, 12], [7, 24, 17, 2], [24, 7, 5, 14], [16, 3, 12, 7], [22, 21, 8, 11],
  [14, 17, 16, 15], [18, 13, 10, 21], [8, 23, 13, 6], [20, 11, 6, 13], [13, 18, 22, 9], [17, 14, 4, 3],
  [21, 22, 20, 23], [3, 16, 24, 19], [12, 19, 14, 5], [19, 12, 2, 17], [15, 4, 19, 24], [9, 10, 23, 20],
];

// Around each die the arrows run up, right, left, down.
const arrowDirections = [up, right, left, down];

// The dice (0 left, 1 middle, 2 right) that arrow `button` (1..12) turns:
// an outer die's arrows turn it and the middle die, the middle die's arrows
// turn all three.
export function diceTurnedBy(button) {
  const own = Math.floor((button - 1) / 4);
  return own === 1 ? [0, 1, 2] : [own, 1].sort();
}

// The three codes after a press of arrow `button`.
export function press(dice, button) {
  const direction = arrowDirections[(button - 1) % 4];
  const after = [...dice];
  for (const die of diceTurnedBy(button))
    after[die] = turned[after[die] - 1][direction];
  return after;
}

export const isSolved = (code) => code % 6 === 0;
export const isWon = (dice) => dice.every(isSolved);
