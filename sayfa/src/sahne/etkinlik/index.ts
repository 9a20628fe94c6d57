// The stage event model: roles and permissions, the event document and its rules, tickets,
// the poll, the concert badge, the desks' compact text forms and the live document.
export * from './roller';
export * from './etkinlik';
export * from './kurallar';
export * from './biletler';
export * from './oylama';
export * from './rozet';
export * from './isik';
export * from './miks';
export * from './ikram';
export * from './yama';
export * from './abone';
