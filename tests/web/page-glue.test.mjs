// The browser edition's glue (src/web/page_game.cpp), through a module built
// as the site's is: the page's script answers every request that the glue's
// table declares, with the same arguments; the glue makes no other request,
// with no other arguments; and what it hands the page of a deal, a win, a
// failure and a kept game is what the page needs.
//
//   TORVANES_PAGE_GLUE=build-web/tests/web/page-glue-test.js node --test page-glue.test.mjs
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { pageRequests } from '../../src/web/page/requests.js';

const createTorvanes = createRequire(import.meta.url)(process.env.TORVANES_PAGE_GLUE);
const table = (await createTorvanes({ page: {} })).pageRequestTable();

const isOfKind = {
  integer: Number.isInteger,
  number: (value) => typeof value === 'number',
  flag: (value) => typeof value === 'boolean',
  text: (value) => typeof value === 'string',
  object: (value) => typeof value === 'object' && value !== null,
};

const directory = 'https://exemple.fr/les torvanes';

// A page made of the table alone: each request checks its arguments
// against the table and is recorded; `answers` give what the page answers.
function recordingPage(answers = {}) {
  const calls = [];
  const draws = [...(answers.draws ?? [0.1, 0.5, 0.9])];
  const defaults = {
    diagnosticOffset: () => '0',
    numberFormat: () => ({}),
    applicationDirectory: () => directory,
    drawRandom: () => draws.shift() ?? 0.5,
    ask: () => Promise.resolve(false),
  };
  const page = Object.fromEntries(table.map(({ name, arguments: kinds }) => [name, (...given) => {
    assert.equal(given.length, kinds.length, `${name} takes ${kinds.length} arguments`);
    given.forEach((value, at) => assert.ok(isOfKind[kinds[at]](value), `${name}'s argument ${at + 1} is ${kinds[at]}: ${value}`));
    calls.push([name, ...given]);
    return (answers[name] ?? defaults[name])?.(...given);
  }]));
  return { page, calls, named: (name) => calls.filter(([called]) => called === name).map(([, ...given]) => given) };
}

async function gameOn(answers) {
  const recorder = recordingPage(answers);
  const module = await createTorvanes({ page: recorder.page });
  return { ...recorder, game: new module.PageGame() };
}

describe('the page\'s requests', () => {
  test('the page\'s script answers each request of the glue\'s table, with as many arguments', () => {
    const requests = pageRequests([]);
    assert.deepEqual(Object.keys(requests).sort(), table.map(({ name }) => name).sort());
    for (const { name, arguments: kinds } of table)
      assert.equal(requests[name].length, kinds.length, `${name}(${kinds.join(', ')})`);
  });

  test('a deal shows each die by its pictures beside the page and its name, and hands over the game', async () => {
    const { game, named } = await gameOn({ draws: [0.1, 0.5, 0.9] });
    await game.load();
    const shown = named('showDie');
    assert.deepEqual(shown.map(([die, single, double]) => [die, single, double]), [
      [1, `${directory}/vok3.webp`, `${directory}/vok3@2x.webp`],
      [2, `${directory}/vok13.webp`, `${directory}/vok13@2x.webp`],
      [3, `${directory}/vok22.webp`, `${directory}/vok22@2x.webp`],
    ]);
    assert.deepEqual(shown.map(([, , , name]) => name.split(' : ')[0]), ['Dé de gauche', 'Dé du milieu', 'Dé de droite']);
    const captions = Object.fromEntries(named('setCaption').map(([label, text, name]) => [label, [text, name]]));
    assert.deepEqual(captions[4], ['', 'Bandeau']);
    assert.match(captions[5][1], /^Coups restants : \d+$/);
    const [kept] = named('keepGame').at(-1);
    assert.deepEqual([kept.dice, kept.help, kept.labels], [[3, 13, 22], false, [null, null, null]]);
    assert.match(kept.plan, /^(\d+,)+$/);
  });

  for (const [answer, after] of [[false, 'ends the game'], [true, 'deals again within the same handler']]) {
    test(`a win asks, describing the question with the win's words, and its ${answer ? 'Oui' : 'Non'} ${after}`, async () => {
      const { game, calls, named } = await gameOn({ ask: () => Promise.resolve(answer), draws: [0.1, 0.5, 0.9, 0.2, 0.4, 0.6] });
      await game.load();
      calls.length = 0;
      await game.act('diagnose', 6);
      const [[prompt, title, words]] = named('ask');
      assert.deepEqual([prompt, title], ['voulez vous rejouer', 'bravo']);
      assert.match(words, /face 6/);
      const afterQuestion = calls.slice(calls.findIndex(([name]) => name === 'ask') + 1).map(([name]) => name);
      if (answer) {
        assert.equal(afterQuestion.filter((name) => name === 'showDie').length, 3);
        assert.equal(afterQuestion.at(-1), 'keepGame');
      } else {
        assert.deepEqual(afterQuestion, ['end']);
      }
    });
  }

  const failures = [
    ['an action that no event has', { }, (game) => game.act('tourner', 0), /^Erreur inattendue : aucun événement du jeu ne s’appelle « tourner »$/],
    ['letters in Text2', { diagnosticOffset: () => 'abc' }, (game) => game.act('diagnose', 1), /« abc »/],
  ];
  for (const [what, answers, act, message] of failures) {
    test(`${what} ends the game with a French message, and nothing more is kept`, async () => {
      const { game, calls, named } = await gameOn(answers);
      await game.load();
      calls.length = 0;
      await act(game);
      assert.equal(named('fail').length, 1);
      assert.match(named('fail')[0][0], message);
      assert.deepEqual(named('keepGame'), []);
    });
  }
});

describe('a kept game', () => {
  const kept = { dice: [1, 2, 24], help: true, labels: ['1', null, '24'], plan: '5, 6,' };
  const refused = [
    ['nothing', null],
    ['a text', 'les torvanes'],
    ['two dice', { ...kept, dice: [1, 2] }],
    ['a code that is no whole number', { ...kept, dice: [1, 2.5, 3] }],
    ['a code as text', { ...kept, dice: [1, '2', 3] }],
    ['a code beyond the orientations', { ...kept, dice: [1, 2, 25] }],
    ['help as text', { ...kept, help: 'oui' }],
    ['a label that is no code', { ...kept, labels: ['1', null, '07'] }],
    ['a label as a number', { ...kept, labels: [1, null, null] }],
    ['a plan that is a number', { ...kept, plan: 5 }],
    ['a plan naming arrow 13', { ...kept, plan: '13,' }],
  ];

  test('the game that the glue hands over is taken back, the same dice shown', async () => {
    const { game, calls, named } = await gameOn();
    await game.load();
    const [handedOver] = named('keepGame').at(-1);
    assert.ok(game.canRestore(handedOver));
    calls.length = 0;
    await game.restore(handedOver);
    assert.deepEqual(named('showDie').map(([die, single]) => [die, single]),
      handedOver.dice.map((code, at) => [at + 1, `${directory}/vok${code}.webp`]));
    assert.deepEqual(named('drawRandom'), [], 'nothing drawn');
  });

  test('a kept game with help on shows its labels, its counter and its plan', async () => {
    const { game, named } = await gameOn();
    assert.ok(game.canRestore(kept));
    await game.restore(kept);
    assert.deepEqual(named('setCaption').filter(([label]) => label <= 3).map(([label, text]) => [label, text]),
      [[1, '1'], [3, '24']], 'the labels that the game had written, and no other');
    assert.deepEqual(named('setCounterVisible').at(-1), [true]);
    assert.deepEqual(named('keepGame').at(-1)[0].dice, [1, 2, 24]);
  });

  for (const [what, form] of refused) {
    test(`${what} is refused, and restoring it deals anew`, async () => {
      const { game, named } = await gameOn();
      assert.equal(game.canRestore(form), false);
      await game.restore(form);
      assert.equal(named('drawRandom').length, 3);
      assert.equal(named('fail').length, 0);
    });
  }
});
