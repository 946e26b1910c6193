module.exports = grammar({
  name: 'inh',
  rules: {
    top: $ => repeat(choice(seq('a', $._h, 'c'), seq('b', $._h, 'c'), seq('a', 'z'))),
    _h: $ => seq(field('f', $.t), 'x'),
    _t: $ => /;/,
    t: $ => /:/,
  }
});
